/*
 * Shows one audio book as a picture of its state holder's current state. The constructor hooks
 * state changes to render and asks for the load; render then switches the status body between
 * loading, failure, empty and content. On success it builds a new widget tree through
 * buildContent, unless m_shown says that the same data is already on show. The status body's
 * callback and reload send the same request as the constructor, and their outcome comes back
 * through the state, not as a return value.
 */
#include "features/audio/presentation/pages/audio_detail_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/audio/presentation/states/audio_detail_bloc.h"
#include "features/audio/presentation/widgets/audio_cards.h"
#include "features/connections/presentation/section/connected_content_section.h"

namespace kiru {

namespace {

constexpr int kAudioCoverMaxWidth = 280;
constexpr int kAudioListenHeight = 48;

// Plain text is set explicitly because QLabel otherwise guesses, and would render service text
// that looks like HTML as markup. The label has no parent yet; the layout it is added to gives it
// one.
QLabel *audioDetailLabel(const QString &text, const TextStyle &style, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyTextStyle(label, style);
    return label;
}

// An empty text counts as absent, which keeps a bare "Narrator: " line off the page. Text made
// only of spaces still counts as present.
bool audioFactShown(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

} // namespace

AudioDetailPage::AudioDetailPage(int id, QWidget *parent)
    : QWidget(parent), m_id(id), m_bloc(appServices().get<AudioDetailBloc>()),
      m_appBar(new KiruAppBar(QStringLiteral("Audio book"))),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(AudioDetailLoadRequested{m_id}); }))
{
    setObjectName(QStringLiteral("audioDetailPage"));
    // A plain child widget does not paint its palette's background by itself, so without this the
    // colour set below would not show.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);

    m_appBar->setTitleStyle(playfairAppBarTitle());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_status, 1);

    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &AudioDetailPage::reload);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AudioDetailPage::render);
    // Sent after the connection above, so no state change caused by the load is missed. The direct
    // render call then paints the state as it stands, without waiting for a first signal.
    m_bloc->add(AudioDetailLoadRequested{m_id});
    render();
}

AudioDetailPage::~AudioDetailPage()
{
    // The state holder is held by a shared pointer, so dropping the page's reference need not end
    // it; it is closed explicitly.
    m_bloc->close();
}

QWidget *AudioDetailPage::content() const
{
    // Both checks matter: m_content may still point to a live widget while the status body shows
    // something else, and the QPointer turns null once the widget is destroyed.
    return m_status->status() == BodyStatus::content ? m_content.data() : nullptr;
}

void AudioDetailPage::reload()
{
    m_bloc->add(AudioDetailLoadRequested{m_id});
}

void AudioDetailPage::render()
{
    const AudioDetailState &state = m_bloc->state();
    // Runs before the switch, because the branches below return early and would skip the notice.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case AudioListStatus::initial:
    case AudioListStatus::loading:
        // Forgotten whenever the content leaves the screen, so that m_shown stands only for data
        // that is on show.
        m_shown.reset();
        m_status->showLoading();
        return;
    case AudioListStatus::failure:
        m_shown.reset();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load audio book")));
        return;
    case AudioListStatus::success:
        break;
    }
    // A success without a record is not a failure: it shows the empty body, and the dereference
    // further down relies on this return.
    if (!state.data) {
        m_shown.reset();
        m_status->showEmpty(QStringLiteral("Not found"));
        return;
    }
    // A reload that brings equal data leaves the widgets alone, which keeps the scroll position
    // and the related section as they are. The comparison is the entity's defaulted operator==, so
    // a field added to the entity counts without a change here.
    if (m_status->status() == BodyStatus::content && m_shown == state.data)
        return;
    m_shown = state.data;
    ScrollColumn page =
        makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kXl, Spacing::kMd, Spacing::kSm), 760);
    page.scroll->setObjectName(QStringLiteral("audioDetailScroll"));
    page.column->addWidget(buildContent(*state.data));
    page.column->addStretch();
    m_status->showContent(page.scroll);
}

// Builds the whole content anew from one record and returns it without a parent; the caller places
// it in a scroll column. Optional facts add a row only when they have text, so the column's length
// varies with the record.
QWidget *AudioDetailPage::buildContent(const AudioBookDetailEntity &item)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("audioDetailContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);

    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("audioCover"));
    cover->setUrl(item.coverUrl.value_or(QString()));
    cover->setCoverWidth(kAudioCoverMaxWidth);
    cover->setRadius(12);
    cover->setPlaceholderSize(48);
    cover->setAccessibleName(QStringLiteral("Cover of ") + item.title);
    column->addWidget(cover, 0, Qt::AlignHCenter);
    // The layout already puts kSm between neighbours and a spacer adds to that gap, so subtracting
    // it makes 18 in all. The other spacers below that subtract kSm work the same way.
    column->addSpacing(18 - Spacing::kSm);

    column->addWidget(audioDetailLabel(
        item.title, playfairTitle(TextSize::kHeadline, AppColors::color(AppColors::kNavy)).withWeight(QFont::Bold),
        QStringLiteral("audioTitle")));
    auto *author = new AuthorLink;
    author->setObjectName(QStringLiteral("audioAuthor"));
    author->setAuthor(item.authorName, item.authorId);
    author->setVerifiedKind(item.verificationBadge);
    author->setBaseStyle(bodyStyle(TextSize::kBody));
    author->setVisible(author->isShown());
    column->addWidget(author);

    const TextStyle body = bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate));
    if (audioFactShown(item.narrator))
        column->addWidget(
            audioDetailLabel(QStringLiteral("Narrator: ") + *item.narrator, body, QStringLiteral("audioNarrator")));
    if (audioFactShown(item.duration))
        column->addWidget(
            audioDetailLabel(QStringLiteral("Duration: ") + *item.duration, body, QStringLiteral("audioDuration")));
    if (audioFactShown(item.description)) {
        column->addSpacing(Spacing::kMd - Spacing::kSm);
        column->addWidget(audioDetailLabel(*item.description,
                                           bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kInk)),
                                           QStringLiteral("audioDescription")));
    }

    column->addSpacing(Spacing::k2xl - Spacing::kSm);
    auto *listen = new QPushButton(QStringLiteral("Listen"));
    listen->setObjectName(QStringLiteral("audioListen"));
    listen->setProperty("kiruVariant", QStringLiteral("filled"));
    listen->setCursor(Qt::PointingHandCursor);
    listen->setMinimumHeight(kAudioListenHeight);
    listen->setIcon(AppIcons::glyphIcon(Glyph::kHeadphones, 16, AppColors::color(AppColors::kNavy)));
    // The path's id, whatever id the service's record carries.
    connect(listen, &QPushButton::clicked, this,
            [this] { appPush(this, audioBookLocation(m_id) + QStringLiteral("/listen")); });
    column->addWidget(listen);

    // The related content of the path's id, loaded by the section itself.
    ConnectedContentOptions related;
    related.sourceType = QStringLiteral("audio");
    related.subjectId = m_id;
    column->addSpacing(Spacing::k2xl - Spacing::kSm);
    // Owned by this content, so each rebuild of the page makes a new section and the old one goes
    // with the old content.
    column->addWidget(new ConnectedContentSection(std::move(related), content));
    m_content = content;
    return content;
}

void AudioDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    // Worked out at each show, since what can be popped may have changed since the last one.
    // Without a router there is no back button.
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_audio_detail_page.cpp"
