/*
 * Shows the help page: a search over help articles, the ways to contact support and a link to the
 * full FAQ. The cubit holds the articles and contacts; typing reaches it through a debounce timer,
 * while Enter and the first search go to it directly. Its state changes come back through
 * render(), which compares them with the last drawn state and redraws the results or the contact
 * lines as needed. The contact actions read the contacts when clicked, so they use what has been
 * loaded by then.
 */
#include "features/profile/presentation/pages/help_hub_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/outside_address.h"
#include "core/widgets/snack_bar.h"
#include "features/profile/presentation/widgets/help_article_row.h"
#include "features/profile/presentation/widgets/support_action_tile.h"
#include "features/profile/presentation/widgets/support_links.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr int kLoadingHeight = 220;

// Used when the tile is built and again when contacts arrive, so the opening hours stay in front
// of the number after an update.
QString callSubtitle(const QString &phone)
{
    return QStringLiteral("Mon–Fri, 9 AM–6 PM · ") + phone;
}

// The note can contain the user's own search words, so it is plain text: a search for "<b>" is
// shown as typed and not read as markup.
QLabel *resultNote(const QString &text, QRgb colour)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("helpResultsText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, bodyStyle(TextSize::kSmall, QFont::Normal, color(colour)));
    return label;
}

} // namespace

// With no query, 12 articles give "12 articles". With the query "refund", a count of 1 gives "1
// result for “refund”" and 3 gives "3 results for “refund”". The ending and the query are filled
// in by one arg() call, so a query that itself contains "%2" is not taken for a placeholder.
QString HelpHubPage::countLine(qsizetype count, const QString &lastQuery)
{
    if (lastQuery.isEmpty())
        return QStringLiteral("%1 articles").arg(count);
    return QStringLiteral("%1 result%2 for “%3”")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"), lastQuery);
}

HelpHubPage::HelpHubPage(std::optional<QString> initialSearch, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Help"), parent), m_cubit(appServices().get<HelpHubCubit>())
{
    setObjectName(QStringLiteral("helpHubPage"));
    // Single shot, so one pause in typing leads to one search.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { searchFaq(m_pendingText); });

    // Room for the shell is added at the bottom of the scrolled content, so the last card can be
    // scrolled clear of it.
    ScrollColumn list = makeScrollColumn(QMargins(16, 16, 16, shellScrollBottomPadding(ViewInsets::of(this), 8)));
    list.scroll->setObjectName(QStringLiteral("helpScroll"));
    list.column->addWidget(new FormHintBanner(QStringLiteral("Get support for orders, listings, rentals, and your "
                                                             "account. We usually reply within one business day."),
                                              Glyph::kLifeRing));
    list.column->addWidget(buildSearchCard());
    list.column->addWidget(buildContactCard());
    list.column->addWidget(buildFaqCard());
    list.column->addStretch();
    setBody(list.scroll);

    // Filled without counting as typing: the first search runs at once.
    m_field->blockSignals(true);
    m_field->setText(initialSearch.value_or(QString()));
    m_field->blockSignals(false);
    // Connected before the loading starts, so that a state change made during these calls is not
    // missed. The closing render() draws the page even if no change has been signalled; when one
    // has, it finds nothing new to draw.
    connect(m_cubit.get(), &StateHolder::stateChanged, this, &HelpHubPage::render);
    m_cubit->loadSupportContacts();
    searchFaq(m_field->text());
    render();
}

// The timer is stopped first so that a search still waiting is dropped and cannot reach the closed
// cubit.
HelpHubPage::~HelpHubPage()
{
    m_debounce.stop();
    m_cubit->close();
}

QWidget *HelpHubPage::buildSearchCard()
{
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("helpSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Search help articles…"));
    m_field->setAccessibleName(m_field->placeholderText());
    enableClearButton(m_field);
    addFieldIcon(m_field, AppIcons::glyphIcon(Glyph::kSearch, 16, color(kGrey)));
    connect(m_field, &QLineEdit::textChanged, this, &HelpHubPage::onSearchChanged);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { searchFaq(m_field->text()); });

    // An empty container that renderResults() clears and refills. The search field sits outside it
    // and so keeps its text and focus while results change.
    m_results = new QWidget;
    m_results->setObjectName(QStringLiteral("helpResults"));
    m_resultsColumn = new QVBoxLayout(m_results);
    m_resultsColumn->setContentsMargins(0, 0, 0, 0);
    m_resultsColumn->setSpacing(Spacing::kXs);

    return new FormSectionCard(QStringLiteral("Search help"),
                               QStringLiteral("Find answers about buying, selling, rentals, and your account."),
                               Glyph::kSearch, {m_field, m_results});
}

QWidget *HelpHubPage::buildContactCard()
{
    // This reference serves the first texts alone. The click handlers call the page's contacts()
    // instead, and the email handler needs "this->" because the local name hides that method.
    const SupportContacts &contacts = m_cubit->state().contacts;
    m_email = new SupportActionTile(Glyph::kEnvelope, QStringLiteral("Email us"), contacts.email);
    m_email->setObjectName(QStringLiteral("helpEmail"));
    connect(m_email, &QAbstractButton::clicked, this, [this] { emailSupport(this, this->contacts().email); });
    m_call = new SupportActionTile(Glyph::kPhone, QStringLiteral("Call us"), callSubtitle(contacts.phone));
    m_call->setObjectName(QStringLiteral("helpCall"));
    connect(m_call, &QAbstractButton::clicked, this, &HelpHubPage::callSupport);
    auto *chat = new SupportActionTile(Glyph::kCommentOutline, QStringLiteral("Live chat"),
                                       QStringLiteral("Message Kiru Books support (admin replies in Messages)"));
    chat->setObjectName(QStringLiteral("helpLiveChat"));
    connect(chat, &QAbstractButton::clicked, this, &HelpHubPage::openLiveChat);
    auto *telegram =
        new SupportActionTile(Glyph::kPaperPlane, QStringLiteral("Telegram"), SupportContacts::builtInTelegramHandle());
    telegram->setObjectName(QStringLiteral("helpTelegram"));
    connect(telegram, &QAbstractButton::clicked, this, &HelpHubPage::openTelegram);
    return new FormSectionCard(QStringLiteral("Contact us"),
                               QStringLiteral("Choose how you want to reach the Kiru Books team."), Glyph::kHeadphones,
                               {m_email, m_call, chat, telegram});
}

QWidget *HelpHubPage::buildFaqCard()
{
    auto *all = new SupportActionTile(Glyph::kQuestionCircle, QStringLiteral("Browse all FAQs"),
                                      QStringLiteral("Searchable answers for buying, selling, and account help"));
    all->setObjectName(QStringLiteral("helpAllFaqs"));
    connect(all, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/help/faq")); });
    return new FormSectionCard(QStringLiteral("More FAQs"), QStringLiteral("Browse the full FAQ list in the app."),
                               Glyph::kBook, {all});
}

// Starting a running timer restarts it, so the search waits until typing pauses. Typing "boo" and
// then "book" within the interval leads to one search, for "book".
void HelpHubPage::onSearchChanged(const QString &text)
{
    m_pendingText = text;
    m_debounce.start();
}

void HelpHubPage::searchFaq(const QString &text)
{
    m_cubit->search(text);
}

// Before the first drawing m_shown is empty, so both parts are drawn. Later a change in the
// contacts alone leaves the article rows standing, and a change in the results does not touch the
// contact tiles.
void HelpHubPage::render()
{
    const HelpHubState &state = m_cubit->state();
    // Called on each render, outside the comparison below; m_toldRefreshFailures is kept by the
    // page from one call to the next.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    const bool resultsChanged = !m_shown || m_shown->articles != state.articles || m_shown->loading != state.loading ||
                                m_shown->error != state.error || m_shown->lastQuery != state.lastQuery;
    const bool contactsChanged = !m_shown || m_shown->contacts != state.contacts;
    // Stored after both comparisons, which need the state drawn before, and ahead of the drawing
    // itself.
    m_shown = state;
    if (resultsChanged)
        renderResults(state);
    if (contactsChanged)
        renderContacts(state.contacts);
}

// Empty while loading, and also when there are neither articles nor a query, because no line is
// shown then.
QString HelpHubPage::resultsText() const
{
    return m_resultsText ? m_resultsText->text() : QString();
}

// Draws one of four outcomes, in this order: loading, error, no articles, list. An error thus
// hides articles the state may still hold, and loading hides both.
void HelpHubPage::renderResults(const HelpHubState &state)
{
    // Taking an item out of a layout does not delete its widget, so the two are freed separately.
    // Spacing items have no widget, hence the check. deleteLater() puts off the deletion until
    // control is back in the event loop, in case a row is still handling an event.
    while (QLayoutItem *item = m_resultsColumn->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // The old label is now due for deletion, so the pointer is cleared before resultsText() could
    // read it. The loading and empty outcomes leave it null.
    m_resultsText = nullptr;
    if (state.loading) {
        m_resultsColumn->addSpacing(Spacing::kLg);
        auto *loading = new LoadingView(LoadingVariant::list);
        loading->setFixedHeight(kLoadingHeight);
        m_resultsColumn->addWidget(loading);
        return;
    }
    if (state.error) {
        m_resultsText = resultNote(*state.error, kErrorRed);
        m_resultsColumn->addWidget(m_resultsText);
        return;
    }
    if (state.articles.isEmpty()) {
        // Without a query an empty list is not a failed search, so the results area stays blank.
        if (!state.lastQuery.isEmpty()) {
            m_resultsText = resultNote(QStringLiteral("No articles matched “") + state.lastQuery +
                                           QStringLiteral("”. Try different keywords or contact us below."),
                                       kGrey);
            m_resultsColumn->addWidget(m_resultsText);
        }
        return;
    }
    m_resultsText = resultNote(countLine(state.articles.size(), state.lastQuery), kGrey);
    m_resultsColumn->addWidget(m_resultsText);
    for (const HelpFaqItem &article : state.articles)
        m_resultsColumn->addWidget(new HelpArticleRow(article));
}

// Changes just the visible lines; the click handlers need no update, as they read the contacts
// themselves.
void HelpHubPage::renderContacts(const SupportContacts &contacts)
{
    m_email->setSubtitle(contacts.email);
    m_call->setSubtitle(callSubtitle(contacts.phone));
}

void HelpHubPage::callSupport()
{
    if (!openOutsideAddress(supportPhoneUrl(contacts().phone)))
        showSnackBar(this, QStringLiteral("Could not open phone dialer"));
}

void HelpHubPage::openLiveChat()
{
    // A missing id becomes 0 and is refused together with other values below 1. An id of 42 opens
    // "/messages/42?support=1".
    const int supportUser = contacts().supportUserId.value_or(0);
    if (supportUser < 1) {
        showSnackBar(this, QStringLiteral("Live chat is unavailable right now. Please email us."));
        return;
    }
    openAuthedRoute(this, QStringLiteral("/messages/%1?support=1").arg(supportUser));
}

void HelpHubPage::openTelegram()
{
    // Strict parsing makes a malformed address an invalid QUrl, where the tolerant mode would try
    // to correct it.
    if (!openOutsideAddress(QUrl(contacts().telegramUrl, QUrl::StrictMode)))
        showSnackBar(this, QStringLiteral("Could not open Telegram"));
}

} // namespace kiru

#include "moc_help_hub_page.cpp"
