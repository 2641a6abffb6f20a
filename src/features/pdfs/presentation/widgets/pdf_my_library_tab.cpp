/*
 * Shows the signed-in user's bought and uploaded PDFs as two sections of tiles, or a sign-in
 * prompt when nobody is signed in. Both views sit in one stack, and a single render function picks
 * between them whenever the session, the library or the uploads change. That function works from
 * the blocs' current state each time, checks the library before the uploads, and remembers the
 * rows it last put up so that an unchanged result builds nothing. Tiles and buttons keep no state;
 * they only start navigation.
 */
#include "features/pdfs/presentation/widgets/pdf_my_library_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_item_readers.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/states/catalog_list_bloc.h"
#include "features/pdfs/presentation/states/pdf_library_bloc.h"
#include "features/pdfs/presentation/widgets/pdf_store_blocs.h"
#include "features/pdfs/presentation/widgets/pdf_store_widgets.h"

namespace kiru {

namespace {

// Shared by both sections, so the covers of bought and uploaded rows line up.
constexpr int kLibraryTileCoverWidth = 44;

// "Purchased (2)": the serif title and the count in grey.
QWidget *pdfSectionTitle(const QString &title, int count)
{
    auto *row = new QWidget;
    // The title without its spaces makes the name, so "My uploads" gives pdfSectionMyuploads.
    row->setObjectName(QStringLiteral("pdfSection") + title.simplified().remove(QLatin1Char(' ')));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(Spacing::kLg, 0, Spacing::kLg, Spacing::kXs);
    line->setSpacing(Spacing::kSm);
    auto *name = new QLabel(title);
    name->setTextFormat(Qt::PlainText);
    applyTextStyle(name, playfairTitle(18));
    line->addWidget(name);
    auto *number = new QLabel(QStringLiteral("(%1)").arg(count));
    number->setTextFormat(Qt::PlainText);
    applyTextStyle(number, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kGrey)));
    line->addWidget(number);
    // Takes up the spare width, which keeps the title and the count together on the left.
    line->addStretch();
    return row;
}

} // namespace

// The session is held as a raw pointer, so its life is managed elsewhere and must span this tab's.
// The prompt is built in the initialiser list, before m_body is set, so buildSignInPrompt must not
// touch m_body or anything declared after it. Both pages start without a parent and belong to the
// stack once added.
PdfMyLibraryTab::PdfMyLibraryTab(PdfStoreBlocs &blocs, QWidget *parent)
    : QWidget(parent), m_blocs(blocs), m_session(appServices().get<AccountSession>().get()),
      m_pages(new QStackedWidget), m_prompt(buildSignInPrompt()),
      m_body(new StatusBody(LoadingVariant::list, [this] { m_blocs.library().add(PdfLibraryLoadRequested{}); }))
{
    setObjectName(QStringLiteral("pdfMyLibraryTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pages);
    m_body->setObjectName(QStringLiteral("pdfMyLibraryBody"));
    m_pages->addWidget(m_prompt);
    m_pages->addWidget(m_body);
    // Either signal runs the same render, which reads everything afresh, so it does not matter
    // which of the two arrives first.
    connect(m_session, &AccountSession::changed, this, &PdfMyLibraryTab::render);
    connect(&m_blocs.library(), &StateHolder::stateChanged, this, &PdfMyLibraryTab::render);
    // The signals only report later changes; this call puts up the state that holds already.
    render();
}

bool PdfMyLibraryTab::showsSignInPrompt() const
{
    return m_pages->currentWidget() == m_prompt;
}

std::optional<int> PdfMyLibraryTab::uploadTarget(const CatalogItemEntity &row)
{
    const int id = asIntOr(row.raw.value(QLatin1String("resource_id")));
    // Only positive ids can be opened: 12 gives 12, while 0 or -3 gives nullopt and the tile's tap
    // then does nothing.
    return id > 0 ? std::optional<int>(id) : std::nullopt;
}

QString PdfMyLibraryTab::uploadSubtitle(const CatalogItemEntity &row)
{
    const QString subtitle = catalogItemSubtitle(row.raw);
    return subtitle.isEmpty() ? QStringLiteral("Uploaded by you") : subtitle;
}

QWidget *PdfMyLibraryTab::buildSignInPrompt()
{
    auto *prompt = new QWidget;
    prompt->setObjectName(QStringLiteral("pdfLibrarySignInPrompt"));
    auto *column = new QVBoxLayout(prompt);
    column->setContentsMargins(Spacing::k2xl, Spacing::k2xl, Spacing::k2xl, Spacing::k2xl);
    column->setSpacing(Spacing::kLg);
    // This stretch and the one after the button share the spare height, which centres the prompt
    // vertically.
    column->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(Glyph::kBookmark, 48, AppColors::color(AppColors::kGrey)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *text = new QLabel(QStringLiteral("Sign in to see PDFs you have bought or uploaded."));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    applyTextStyle(text, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)));
    column->addWidget(text);
    auto *signIn = new QPushButton(QStringLiteral("Sign in"));
    signIn->setObjectName(QStringLiteral("pdfLibrarySignIn"));
    signIn->setProperty("kiruVariant", QStringLiteral("primary"));
    signIn->setIcon(AppIcons::glyphIcon(Glyph::kSignIn, 16, Qt::white));
    signIn->setCursor(Qt::PointingHandCursor);
    connect(signIn, &QPushButton::clicked, this, [this] { openAuthedRoute(this, QStringLiteral("/pdfs/library")); });
    column->addWidget(signIn, 0, Qt::AlignHCenter);
    column->addStretch();
    return prompt;
}

// Runs again on each change, so it must bear being called with nothing new. The checks go from the
// widest to the narrowest: signed out, library not ready, no rows, same rows as before. Only past
// all of them is a new list built.
void PdfMyLibraryTab::render()
{
    if (!m_session->isSignedIn()) {
        m_pages->setCurrentWidget(m_prompt);
        return;
    }
    m_pages->setCurrentWidget(m_body);
    const PdfLibraryState &state = m_blocs.library().state();
    // Stands ahead of the returns below, so a refresh notice is handled even when the list itself
    // stays as it is.
    tellRefreshFailure(this, state.refreshNotice, m_toldLibraryFailures);
    if (!showPdfsLoadStatus(*m_body, state.status, state.errorMessage, QStringLiteral("Failed to load your library")))
        return;
    // The uploads are read (and so loaded) once a library has loaded.
    CatalogListBloc &uploadsBloc = m_blocs.uploads();
    // Render comes through here many times, but the signal may be connected only once: a second
    // connection would run render twice for each change of the uploads.
    if (!m_uploadsConnected) {
        m_uploadsConnected = true;
        connect(&uploadsBloc, &StateHolder::stateChanged, this, &PdfMyLibraryTab::render);
    }
    tellRefreshFailure(this, uploadsBloc.state().refreshNotice, m_toldUploadFailures);
    // Any status but Success counts as no uploads. Bought PDFs therefore appear without waiting,
    // and the uploads join them on the render that their own state change sets off.
    const QList<CatalogItemEntity> uploads = uploadsBloc.state().status == CatalogListStatus::Success
                                                 ? uploadsBloc.state().items
                                                 : QList<CatalogItemEntity>();
    if (state.purchased.isEmpty() && uploads.isEmpty()) {
        // With the list gone from the body, the remembered rows are emptied too, so they keep
        // matching what is on show.
        m_shownPurchased.clear();
        m_shownUploads.clear();
        m_body->showEmpty(QStringLiteral("Nothing here yet. PDFs you buy or upload appear here."), Glyph::kBookmark);
        return;
    }
    // Equal rows alone are not enough: the body may have moved to another status since, and then
    // the list has to be put back. List equality also covers the order, so the same rows in a new
    // order are built again.
    if (m_body->status() == BodyStatus::content && state.purchased == m_shownPurchased && uploads == m_shownUploads)
        return;
    m_shownPurchased = state.purchased;
    m_shownUploads = uploads;
    // Loaded again quietly, the list keeps its scroll.
    if (m_body->status() == BodyStatus::content)
        m_body->showContentInPlace(buildList(state.purchased, uploads));
    else
        m_body->showContent(buildList(state.purchased, uploads));
}

// Makes a whole new widget tree from the two lists on each call and returns its scroll area, which
// render hands to the body. Render calls it only with at least one row, so the upload button at
// the end always follows a section.
QWidget *PdfMyLibraryTab::buildList(const QList<PdfResourceEntity> &purchased, const QList<CatalogItemEntity> &uploads)
{
    QMargins insets = shellScrollInsets(ViewInsets::of(this), 0, Spacing::kLg);
    ScrollColumn list = makeScrollColumn(insets, 960);
    list.scroll->setObjectName(QStringLiteral("pdfMyLibraryList"));
    // The column adds no gaps by itself; the space between sections comes from the addSpacing
    // calls.
    list.column->setSpacing(0);
    if (!purchased.isEmpty()) {
        list.column->addWidget(pdfSectionTitle(QStringLiteral("Purchased"), int(purchased.size())));
        for (const PdfResourceEntity &resource : purchased) {
            // The tap handler outlives this loop and the list it walks, so it captures a copy of
            // the id and not a reference to the resource.
            const int id = resource.resourceId;
            QWidget *row = pdfTileRow(resource.coverUrl, resource.title, QStringLiteral("Purchased \u00B7 Read in app"),
                                      kLibraryTileCoverWidth);
            QWidget *tile = featureCard(row, [this, id] { appPush(this, pdfDetailLocation(id)); });
            tile->setObjectName(QStringLiteral("pdfPurchasedTile"));
            setFeatureCardName(tile, resource.title);
            list.column->addWidget(tile);
        }
        // Added only together with a purchased section, so uploads on their own start at the top
        // without an extra gap.
        list.column->addSpacing(Spacing::kXl);
    }
    if (!uploads.isEmpty()) {
        list.column->addWidget(pdfSectionTitle(QStringLiteral("My uploads"), int(uploads.size())));
        for (const CatalogItemEntity &upload : uploads) {
            const QString cover = catalogItemCoverUrl(upload.raw);
            // An empty address becomes nullopt, so that a missing cover reaches pdfTileRow as an
            // absent value and not as an empty string.
            QWidget *row = pdfTileRow(cover.isEmpty() ? std::nullopt : std::optional<QString>(cover),
                                      catalogItemTitle(upload.raw), uploadSubtitle(upload), kLibraryTileCoverWidth);
            const std::optional<int> target = uploadTarget(upload);
            // The target is captured by value for the same reason as the id above. A row without
            // one still gets a card, but tapping it opens nothing.
            QWidget *tile = featureCard(row, [this, target] {
                if (target)
                    appPush(this, pdfDetailLocation(*target));
            });
            tile->setObjectName(QStringLiteral("pdfUploadTile"));
            setFeatureCardName(tile, catalogItemTitle(upload.raw));
            list.column->addWidget(tile);
        }
    }
    list.column->addSpacing(Spacing::kSm);
    auto *upload = new QPushButton(QStringLiteral("Upload a PDF"));
    upload->setObjectName(QStringLiteral("pdfUploadButton"));
    upload->setProperty("kiruVariant", QStringLiteral("outlined"));
    upload->setIcon(AppIcons::glyphIcon(Glyph::kUpload, 16, AppColors::color(AppColors::kNavy)));
    upload->setCursor(Qt::PointingHandCursor);
    connect(upload, &QPushButton::clicked, this, [this] { openAuthedRoute(this, QStringLiteral("/pdfs/upload")); });
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(Spacing::kLg, 0, Spacing::kLg, 0);
    buttonRow->addWidget(upload);
    list.column->addLayout(buttonRow);
    // Absorbs the height left over by a short list, so the tiles stay at the top at their own
    // size.
    list.column->addStretch();
    return list.scroll;
}

} // namespace kiru

#include "moc_pdf_my_library_tab.cpp"
