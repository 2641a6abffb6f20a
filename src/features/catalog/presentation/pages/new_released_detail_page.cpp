/*
 * Shows one new release and takes orders for it, with the bloc holding both the release and the
 * progress of an order. Events go to the bloc, and each state change arrives in `follow`, which
 * reports the order's outcome before it calls `render`. `render` picks the view and rebuilds the
 * content only when the release itself has changed, then passes the order's progress to the order
 * block. That keeps the block, and whatever it holds, in place while an order is being sent.
 */
#include "features/catalog/presentation/pages/new_released_detail_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/widgets/catalog_list_row.h"
#include "features/catalog/presentation/widgets/new_release_order_block.h"
#include "features/connections/presentation/section/connected_content_section.h"

namespace kiru {

namespace {

constexpr int kReleaseCoverMaxWidth = 280;
constexpr int kReleaseEditButtonHeight = 48;

} // namespace

NewReleasedDetailPage::NewReleasedDetailPage(int id, AuthorBookPages authorPages, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("New release"), parent), m_id(id), m_authorPages(std::move(authorPages)),
      m_bloc(appServices().get<NewReleasedDetailBloc>()),
      m_status(new StatusBody(LoadingVariant::cards, [this] { reload(); }))
{
    setObjectName(QStringLiteral("newReleasedDetailPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);

    // Stands in for pulling the page down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &NewReleasedDetailPage::reload);

    // Connected to `follow` and not straight to `render`, so that order messages are handled on
    // each change.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &NewReleasedDetailPage::follow);
    m_bloc->add(NewReleasedDetailLoadRequested{m_id});
    // Draws at once without waiting for a change. With an id of 0 or below this is what puts "Not
    // found" on the page.
    render();
}

NewReleasedDetailPage::~NewReleasedDetailPage()
{
    // Ends the bloc together with the page, even if something else still shares the pointer.
    m_bloc->close();
}

void NewReleasedDetailPage::reload()
{
    m_bloc->add(NewReleasedDetailRefreshRequested{m_id});
}

void NewReleasedDetailPage::follow()
{
    const NewReleasedDetailState &state = m_bloc->state();
    // Each attempt clears the message first, so an equal message of a new
    // attempt is news again.
    if (state.orderMessage && state.orderMessage != m_lastOrderMessage) {
        // The same field carries good and bad news, so `orderPlaced` decides the tone.
        showSnackBar(this, *state.orderMessage, state.orderPlaced ? SnackBarTone::success : SnackBarTone::error);
        // Only a placed order closes the form; after a failure it stays open for another try. The
        // block is null when the owner is looking.
        if (state.orderPlaced && m_order)
            m_order->closeForm();
    }
    // Stored even when empty: that is how a cleared message lets the next equal one through. With
    // "Failed", none, "Failed", the text is shown twice.
    m_lastOrderMessage = state.orderMessage;
    // Comes last, because `render` may replace the content, and with it the order block that was
    // just told to close its form.
    render();
}

void NewReleasedDetailPage::render()
{
    const NewReleasedDetailState &state = m_bloc->state();
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    // No release can have this id: nothing was asked, so nothing will come.
    if (m_id <= 0) {
        m_status->showEmpty(QStringLiteral("Not found"));
        return;
    }
    switch (state.status) {
    case NewReleasedDetailStatus::Initial:
    case NewReleasedDetailStatus::Loading:
        // Forgets the release that was on show, since the loading view takes its place.
        m_shown.reset();
        m_status->showLoading();
        return;
    case NewReleasedDetailStatus::Failure:
        m_shown.reset();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load release")));
        return;
    case NewReleasedDetailStatus::Success:
        break;
    }
    // A load can succeed without a release, which is told apart from a failure.
    if (!state.item) {
        m_shown.reset();
        m_status->showEmpty(QStringLiteral("Not found"));
        return;
    }
    // Rebuilding would create a new order block and lose what the reader had entered. States that
    // differ only in the order's progress therefore skip this step.
    if (m_status->status() != BodyStatus::content || m_shown != state.item) {
        m_shown = state.item;
        m_status->showContent(buildContent(*state.item));
    }
    // Done after any rebuild, so a new block starts from the current order state. It also runs
    // when nothing was rebuilt, which is how an existing block follows its order.
    if (m_order)
        m_order->setOrderState(state.placingOrder, state.orderPlaced, state.orderMessage);
}

// Builds the page from top to bottom and sets `m_order` on the way, so `render` must call it
// before it uses that pointer.
QWidget *NewReleasedDetailPage::buildContent(const NewReleasedEntity &release)
{
    ScrollColumn page = makeScrollColumn(
        QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, shellScrollBottomPadding(ViewInsets::of(this))));
    page.scroll->setObjectName(QStringLiteral("newReleaseScroll"));
    page.column->setSpacing(Spacing::kMd);

    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("newReleaseCover"));
    cover->setCoverWidth(kReleaseCoverMaxWidth);
    cover->setUrl(release.coverUrl.value_or(QString()));
    page.column->addWidget(cover, 0, Qt::AlignHCenter);

    TextStyle titleStyle = playfairTitle(TextSize::kHeadline, AppColors::color(AppColors::kNavy));
    titleStyle.weight = QFont::Bold;
    page.column->addWidget(catalogCardText(release.title, titleStyle, QStringLiteral("newReleaseTitle")));
    page.column->addWidget(
        catalogCardText(release.authorCredit.value_or(QString()),
                        bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)),
                        QStringLiteral("newReleaseCredit")));
    // A missing price and a price of 0 both leave the line out, so no release is shown as costing
    // nothing.
    if (release.price && *release.price > 0)
        page.column->addWidget(
            catalogCardText(formatPriceDisplay(release.price),
                            bodyStyle(TextSize::kTitle, QFont::ExtraBold, AppColors::color(AppColors::kAmber)),
                            QStringLiteral("newReleasePrice")));
    if (release.description && !release.description->isEmpty())
        page.column->addWidget(catalogCardText(*release.description, openSansBody(AppColors::color(AppColors::kInk)),
                                               QStringLiteral("newReleaseDescription")));

    // The block of the previous content may not be deleted yet. Without this reset an owner's page
    // could still point to it through `orderBlock`.
    m_order = nullptr;
    if (!release.isOwner) {
        m_order = new NewReleaseOrderBlock(
            m_id, [this](NewReleaseOrderParams params) { m_bloc->add(NewReleasedPlaceOrderRequested{params}); });
        page.column->addSpacing(Spacing::kSm);
        page.column->addWidget(m_order);
    } else if (release.authorBookId) {
        // Needs both an owner and an author book: an owner whose release names no book gets
        // neither the order block nor this button.
        auto *edit = new QPushButton(QStringLiteral("Edit this listing"));
        edit->setObjectName(QStringLiteral("newReleaseEdit"));
        edit->setProperty("kiruVariant", QStringLiteral("outlined"));
        edit->setCursor(Qt::PointingHandCursor);
        edit->setMinimumHeight(kReleaseEditButtonHeight);
        edit->setIcon(AppIcons::glyphIcon(Glyph::kPencil, 16, AppColors::color(AppColors::kNavy)));
        // The id is copied because `release` refers to the bloc's state, which may have moved on
        // by the time of the click.
        const int bookId = *release.authorBookId;
        connect(edit, &QPushButton::clicked, this, [this, bookId] {
            // The form builder is optional; when it is not set, the click does nothing.
            if (m_authorPages.form)
                appPushPage(this, m_authorPages.form(bookId));
        });
        page.column->addWidget(edit);
    }
    // The related content of the author's catalogue book, only when the
    // release names one.
    if (release.authorBookId) {
        // Applies to owners and readers alike, as it depends on the book id alone.
        ConnectedContentOptions related;
        related.sourceType = QStringLiteral("author_catalog");
        related.subjectId = release.authorBookId;
        page.column->addSpacing(Spacing::kSm);
        page.column->addWidget(new ConnectedContentSection(std::move(related)));
    }
    // The room below a short page goes to the end, not between the parts.
    page.column->addStretch(1);
    return page.scroll;
}

} // namespace kiru

#include "moc_new_released_detail_page.cpp"
