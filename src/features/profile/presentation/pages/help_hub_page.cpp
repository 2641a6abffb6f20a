#include "features/profile/presentation/pages/help_hub_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/network/api_client.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/snack_bar.h"
#include "features/profile/data/datasources/help_remote_data_source.h"
#include "features/profile/presentation/widgets/help_article_row.h"
#include "features/profile/presentation/widgets/profile_glyphs.h"
#include "features/profile/presentation/widgets/support_action_tile.h"
#include "features/profile/presentation/widgets/support_links.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr int kLoadingHeight = 220;

QString callSubtitle(const QString &phone)
{
    return QStringLiteral("Mon–Fri, 9 AM–6 PM · ") + phone;
}

QLabel *resultNote(const QString &text, QRgb colour)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("helpResultsText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, bodyStyle(13, QFont::Normal, color(colour)));
    return label;
}

} // namespace

QString HelpHubPage::countLine(qsizetype count, const QString &lastQuery)
{
    if (lastQuery.isEmpty())
        return QStringLiteral("%1 articles").arg(count);
    return QStringLiteral("%1 result%2 for “%3”")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"), lastQuery);
}

HelpHubPage::HelpHubPage(std::optional<QString> initialSearch, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Help"), parent),
      m_source(std::make_shared<HelpRemoteDataSource>(appServices().get<ApiClient>()))
{
    setObjectName(QStringLiteral("helpHubPage"));
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { searchFaq(m_pendingText); });

    ScrollColumn list = makeScrollColumn(QMargins(16, 16, 16, shellScrollBottomPadding(ViewInsets::of(this), 8)));
    list.scroll->setObjectName(QStringLiteral("helpScroll"));
    list.column->addWidget(new FormHintBanner(QStringLiteral("Get support for orders, listings, rentals, and your "
                                                             "account. We usually reply within one business day."),
                                              ProfileGlyph::kSupportAgent));
    list.column->addWidget(buildSearchCard());
    list.column->addWidget(buildContactCard());
    list.column->addWidget(buildFaqCard());
    list.column->addStretch();
    setBody(list.scroll);

    // Filled without counting as typing: the first search runs at once.
    m_field->blockSignals(true);
    m_field->setText(initialSearch.value_or(QString()));
    m_field->blockSignals(false);
    loadSupportContact();
    searchFaq(m_field->text());
}

HelpHubPage::~HelpHubPage()
{
    m_debounce.stop();
}

QWidget *HelpHubPage::buildSearchCard()
{
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("helpSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Search help articles…"));
    m_field->setAccessibleName(QStringLiteral("Search help articles"));
    m_field->setClearButtonEnabled(true);
    m_field->addAction(AppIcons::glyphIcon(ProfileGlyph::kSearch, 16, color(kGrey)), QLineEdit::LeadingPosition);
    connect(m_field, &QLineEdit::textChanged, this, &HelpHubPage::onSearchChanged);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { searchFaq(m_field->text()); });

    m_results = new QWidget;
    m_results->setObjectName(QStringLiteral("helpResults"));
    m_resultsColumn = new QVBoxLayout(m_results);
    m_resultsColumn->setContentsMargins(0, 0, 0, 0);
    m_resultsColumn->setSpacing(4);

    return new FormSectionCard(QStringLiteral("Search help"),
                               QStringLiteral("Find answers about buying, selling, rentals, and your account."),
                               ProfileGlyph::kSearch, {m_field, m_results});
}

QWidget *HelpHubPage::buildContactCard()
{
    m_email = new SupportActionTile(ProfileGlyph::kEnvelope, QStringLiteral("Email us"), m_contacts.email);
    m_email->setObjectName(QStringLiteral("helpEmail"));
    connect(m_email, &QAbstractButton::clicked, this, [this] { emailSupport(this, m_contacts.email); });
    m_call = new SupportActionTile(ProfileGlyph::kPhone, QStringLiteral("Call us"), callSubtitle(m_contacts.phone));
    m_call->setObjectName(QStringLiteral("helpCall"));
    connect(m_call, &QAbstractButton::clicked, this, &HelpHubPage::callSupport);
    auto *chat = new SupportActionTile(ProfileGlyph::kChatBubble, QStringLiteral("Live chat"),
                                       QStringLiteral("Message Kiru Books support (admin replies in Messages)"));
    chat->setObjectName(QStringLiteral("helpLiveChat"));
    connect(chat, &QAbstractButton::clicked, this, &HelpHubPage::openLiveChat);
    auto *telegram = new SupportActionTile(ProfileGlyph::kSend, QStringLiteral("Telegram"),
                                           SupportContacts::builtInTelegramHandle());
    telegram->setObjectName(QStringLiteral("helpTelegram"));
    connect(telegram, &QAbstractButton::clicked, this, &HelpHubPage::openTelegram);
    return new FormSectionCard(QStringLiteral("Contact us"),
                               QStringLiteral("Choose how you want to reach the Kiru Books team."),
                               ProfileGlyph::kHeadset, {m_email, m_call, chat, telegram});
}

QWidget *HelpHubPage::buildFaqCard()
{
    auto *all = new SupportActionTile(ProfileGlyph::kHelp, QStringLiteral("Browse all FAQs"),
                                      QStringLiteral("Searchable answers for buying, selling, and account help"));
    all->setObjectName(QStringLiteral("helpAllFaqs"));
    connect(all, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/help/faq")); });
    return new FormSectionCard(QStringLiteral("More FAQs"), QStringLiteral("Browse the full FAQ list in the app."),
                               ProfileGlyph::kOpenBook, {all});
}

void HelpHubPage::onSearchChanged(const QString &text)
{
    m_pendingText = text;
    m_debounce.start();
}

QCoro::Task<> HelpHubPage::searchFaq(QString text)
{
    const QPointer<HelpHubPage> self(this);
    const QString query = text.trimmed();
    const quint64 number = ++m_searchNumber;
    m_loading = true;
    m_error.reset();
    m_lastQuery = query;
    renderResults();

    const std::shared_ptr<HelpRemoteDataSource> source = m_source;
    std::optional<QList<HelpFaqItem>> found;
    try {
        found = co_await source->searchFaq(query);
    } catch (...) {
        logSwallowed(lcUi, "could not search the help articles");
        found.reset();
    }
    // A reply for an older text is dropped: the newest search decides.
    if (!self || number != m_searchNumber)
        co_return;
    m_loading = false;
    if (found)
        m_articles = std::move(*found);
    else
        m_error = QStringLiteral("Could not load help articles. Check your connection.");
    renderResults();
}

QString HelpHubPage::resultsText() const
{
    return m_resultsText ? m_resultsText->text() : QString();
}

void HelpHubPage::renderResults()
{
    while (QLayoutItem *item = m_resultsColumn->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_resultsText = nullptr;
    if (m_loading) {
        m_resultsColumn->addSpacing(16);
        auto *loading = new LoadingView(LoadingVariant::list);
        loading->setFixedHeight(kLoadingHeight);
        m_resultsColumn->addWidget(loading);
        return;
    }
    if (m_error) {
        m_resultsText = resultNote(*m_error, kErrorRed);
        m_resultsColumn->addWidget(m_resultsText);
        return;
    }
    if (m_articles.isEmpty()) {
        if (!m_lastQuery.isEmpty()) {
            m_resultsText = resultNote(QStringLiteral("No articles matched “") + m_lastQuery +
                                           QStringLiteral("”. Try different keywords or contact us below."),
                                       kGrey);
            m_resultsColumn->addWidget(m_resultsText);
        }
        return;
    }
    m_resultsText = resultNote(countLine(m_articles.size(), m_lastQuery), kGrey);
    m_resultsColumn->addWidget(m_resultsText);
    for (const HelpFaqItem &article : m_articles)
        m_resultsColumn->addWidget(new HelpArticleRow(article));
}

QCoro::Task<> HelpHubPage::loadSupportContact()
{
    const QPointer<HelpHubPage> self(this);
    const std::shared_ptr<HelpRemoteDataSource> source = m_source;
    std::optional<QJsonObject> reply;
    try {
        reply = co_await source->supportContact();
    } catch (...) {
        // The built-in contacts stay; nothing to tell the user.
        logSwallowed(lcUi, "could not load the support contacts");
        reply.reset();
    }
    if (!self || !reply)
        co_return;
    m_contacts = m_contacts.withReply(*reply);
    renderContacts();
}

void HelpHubPage::renderContacts()
{
    m_email->setSubtitle(m_contacts.email);
    m_call->setSubtitle(callSubtitle(m_contacts.phone));
}

void HelpHubPage::callSupport()
{
    if (!openSupportLink(supportPhoneUrl(m_contacts.phone)))
        showSnackBar(this, QStringLiteral("Could not open phone dialer"));
}

void HelpHubPage::openLiveChat()
{
    const int supportUser = m_contacts.supportUserId.value_or(0);
    if (supportUser < 1) {
        showSnackBar(this, QStringLiteral("Live chat is unavailable right now. Please email us."));
        return;
    }
    openAuthedRoute(this, QStringLiteral("/messages/%1?support=1").arg(supportUser));
}

void HelpHubPage::openTelegram()
{
    if (!openSupportLink(QUrl(m_contacts.telegramUrl, QUrl::StrictMode)))
        showSnackBar(this, QStringLiteral("Could not open Telegram"));
}

} // namespace kiru
