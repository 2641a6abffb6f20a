/*
 * Shows the author directory with a search field above a body that is a list or a grid. Searches
 * and reloads go to the bloc as events, and its state comes back through render to showAuthors,
 * which builds the tiles. Switching the layout skips the bloc and redraws the authors already
 * held. m_currentSearch carries the last search into later reloads, while m_shown and m_shownGrid
 * record what was last built so that an unchanged result keeps its widgets.
 */
#include "features/catalog/presentation/pages/authors_page.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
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
#include "core/utils/view_clock.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/plain_tool_tip.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/widgets/author_avatar.h"
#include "features/catalog/presentation/widgets/catalog_list_row.h"

namespace kiru {

namespace {

constexpr qreal kDirectoryAvatarRadius = 22;
constexpr qreal kDirectoryLetterSize = 18;
constexpr int kDirectoryGridGap = 12;
constexpr qreal kDirectoryCellAspect = 0.95; // width / height
constexpr int kDirectoryMaxWidth = 720;      // the list's column (makeScrollColumn)
constexpr int kDirectoryGridMaxWidth = 440;  // two cells of a comfortable size

// The grid of directory cells: two columns, each cell as high as its
// proportions ask at the width it gets.
class AuthorGridBox : public QWidget {
public:
    explicit AuthorGridBox(QWidget *parent = nullptr) : QWidget(parent), m_grid(new QGridLayout(this))
    {
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(kDirectoryGridGap);
        m_grid->setColumnStretch(0, 1);
        m_grid->setColumnStretch(1, 1);
    }

    // The position comes from the number of cells so far: the first three land at row 0 column 0,
    // row 0 column 1 and row 1 column 0. This relies on cells being added in order and never
    // removed.
    void addCell(QWidget *cell)
    {
        const int index = m_grid->count();
        m_grid->addWidget(cell, index / 2, index % 2);
    }

protected:
    // Derives the cell height from the box's width: at 412 wide, (412 - 12) / 2 gives cells of
    // 200, and 200 / 0.95 rounds to a height of 211. The result depends on the width alone, so a
    // further resize caused by the new heights computes the same values again.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int cellWidth = (width() - kDirectoryGridGap) / 2;
        const int cellHeight = qRound(cellWidth / kDirectoryCellAspect);
        for (int i = 0; i < m_grid->count(); ++i) {
            // A layout item that holds no widget gives null here and is skipped.
            if (QWidget *cell = m_grid->itemAt(i)->widget())
                cell->setFixedHeight(cellHeight);
        }
    }

private:
    QGridLayout *m_grid;
};

QLabel *directoryText(const QString &text, const TextStyle &style, const QString &objectName)
{
    QLabel *label = catalogCardText(text, style, objectName);
    // Without wrapping, a long text cannot add lines and make one row or cell taller than its
    // neighbours.
    label->setWordWrap(false);
    return label;
}

VerifiedName *directoryName(const AuthorListItemEntity &author, qreal size)
{
    auto *name = new VerifiedName;
    name->setObjectName(QStringLiteral("authorName"));
    TextStyle style = playfairTitle(size, AppColors::color(AppColors::kNavy));
    style.weight = QFont::Bold;
    name->setTextStyle(style);
    name->setName(author.name, author.verifiedBadge);
    return name;
}

} // namespace

AuthorsPage::AuthorsPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Authors"), parent), m_bloc(appServices().get<AuthorsBloc>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { reload(); })),
      m_debounce(ViewClock::current()->periodicTimer([this] {
          // The timer is periodic, so it is stopped on its first tick to act as a single delay;
          // otherwise the search would repeat at each interval. m_field is still null while these
          // initialisers run, but the timer is started only by an edit of that field.
          m_debounce->stop();
          searchNow(m_field->text());
      }))
{
    setObjectName(QStringLiteral("authorsPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());

    m_toggle = new QToolButton;
    m_toggle->setObjectName(QStringLiteral("authorsLayoutToggle"));
    m_toggle->setAutoRaise(true);
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setFixedSize(40, 40);
    m_toggle->setIconSize(QSize(20, 20));
    connect(m_toggle, &QToolButton::clicked, this, &AuthorsPage::toggleLayout);
    appBar()->addAction(m_toggle);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildSearchBar());
    // The search field sits outside the status body, so it stays in place with its text while the
    // body changes between loading, failure, empty and content.
    column->addWidget(m_status, 1);
    setBody(body);

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &AuthorsPage::reload);

    // Connected before the first load is requested, so a state change raised while the event is
    // being added is not missed.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &AuthorsPage::render);
    m_bloc->add(AuthorsLoadRequested{QString()});
    // Has to come after both the toggle and the search bar are built, because it sets the button's
    // icon and the field's maximum width.
    refreshToggle();
    render();
}

AuthorsPage::~AuthorsPage()
{
    // The timer goes first because its callback adds a search to the bloc, which is closed next.
    m_debounce->stop();
    m_bloc->close();
}

QString AuthorsPage::gridCountText(int count)
{
    return count == 1 ? QStringLiteral("1 book") : QStringLiteral("%1 books").arg(count);
}

QString AuthorsPage::listCountText(int count)
{
    return count == 1 ? QStringLiteral("1 listing available") : QStringLiteral("%1 listings available").arg(count);
}

QList<QWidget *> AuthorsPage::authorTiles() const
{
    QList<QWidget *> tiles;
    // m_tiles is not cleared when loading or a failure replaces the content, so the body's status
    // decides whether its entries count as shown.
    if (m_status->status() != BodyStatus::content)
        return tiles;
    // The pointers turn null when their widgets are deleted, so tiles that are gone drop out
    // instead of dangling.
    for (const QPointer<QWidget> &tile : m_tiles) {
        if (tile)
            tiles.append(tile);
    }
    return tiles;
}

QWidget *AuthorsPage::buildSearchBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("authorsSearchBar"));
    auto *row = new QHBoxLayout(bar);
    // As wide as the list below it, centred on wide windows.
    row->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kSm);
    // Works with the matching stretch after the field. The field's factor of 100 lets it grow
    // first, up to the maximum set by refreshToggle, and the two stretches then share what is
    // left, which centres it.
    row->addStretch();
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("authorsSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Search authors"));
    m_field->setAccessibleName(m_field->placeholderText());
    m_field->setMinimumHeight(44);
    addFieldIcon(m_field, AppIcons::glyphIcon(Glyph::kSearch, 16, AppColors::color(AppColors::kGrey)));
    m_clear = m_field->addAction(AppIcons::glyphIcon(Glyph::kClose, 14, AppColors::color(AppColors::kGrey)),
                                 QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("authorsSearchClear"));
    m_clear->setText(QStringLiteral("Clear search"));
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, this, &AuthorsPage::clearSearch);
    // Qt emits textEdited for the user's own edits and not for text set by code, so the delay
    // follows typing.
    connect(m_field, &QLineEdit::textEdited, this, &AuthorsPage::onTextEdited);
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        // Drops the pending delay, which would otherwise run a second search for the same text
        // shortly after this one.
        m_debounce->stop();
        searchNow(m_field->text());
    });
    row->addWidget(m_field, 100);
    row->addStretch();
    return bar;
}

void AuthorsPage::onTextEdited()
{
    m_debounce->start(kSearchDebounceMs);
}

// Trims the text, so "  abc " searches for "abc" while the field keeps what was typed. The result
// is stored before loading, which makes reload and refreshQuietly repeat the last search that ran
// and not a half-typed one. Equal text is not filtered out: it loads again.
void AuthorsPage::searchNow(const QString &text)
{
    m_currentSearch = text.trimmed();
    // Updated here and not on each key, so the clear button follows the search that ran; a field
    // holding only blanks does not show it.
    m_clear->setVisible(!m_currentSearch.isEmpty());
    m_bloc->add(AuthorsLoadRequested{m_currentSearch});
}

void AuthorsPage::clearSearch()
{
    // A delay still pending from earlier typing is cancelled, since the empty search below runs at
    // once.
    m_debounce->stop();
    m_field->clear();
    searchNow(QString());
}

void AuthorsPage::reload()
{
    m_bloc->add(AuthorsLoadRequested{m_currentSearch});
}

void AuthorsPage::refreshQuietly()
{
    m_bloc->add(AuthorsRefreshRequested{m_currentSearch, true});
}

// Needs no new request. While authors are loading or have failed, showAuthors returns early, but
// the flag is kept and applies when authors arrive.
void AuthorsPage::toggleLayout()
{
    m_grid = !m_grid;
    refreshToggle();
    showAuthors();
}

void AuthorsPage::refreshToggle()
{
    // The tip and icon name the layout a press leads to, not the one on show: in the grid the
    // button reads "List view".
    const QString tip = m_grid ? QStringLiteral("List view") : QStringLiteral("Grid view");
    m_toggle->setIcon(AppIcons::glyphIcon(m_grid ? Glyph::kBars : Glyph::kThLarge, 20, QColor(Qt::white)));
    setPlainToolTip(m_toggle, tip);
    m_toggle->setAccessibleName(tip);
    // The field lines up with the cards below it.
    m_field->setMaximumWidth(m_grid ? kDirectoryGridMaxWidth : kDirectoryMaxWidth - 2 * Spacing::kLg);
}

void AuthorsPage::render()
{
    const AuthorsState &state = m_bloc->state();
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case AuthorsStatus::Initial:
    case AuthorsStatus::Loading:
        // m_shown is left as it was here and on failure. That is harmless to the comparison in
        // showAuthors, which also requires the body to be showing content.
        m_status->showLoading();
        return;
    case AuthorsStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load authors")));
        return;
    case AuthorsStatus::Success:
        // The same authors (a quiet reload, a failure told in passing) keep their tiles.
        showAuthors();
        return;
    }
}

void AuthorsPage::showAuthors()
{
    const AuthorsState &state = m_bloc->state();
    // toggleLayout calls this directly in any state, so the check made by render is not enough.
    if (state.status != AuthorsStatus::Success)
        return;
    if (state.items.isEmpty()) {
        // The empty body has no tiles, and because its status is not content, the next authors are
        // built even if they equal m_shown.
        m_tiles.clear();
        m_status->showEmpty(QStringLiteral("No authors found"), Glyph::kUserOutline);
        return;
    }
    // The authors, the layout and the body's status must all match before the rebuild is skipped;
    // a layout switch alone changes m_shownGrid == m_grid and so gets through.
    if (m_status->status() == BodyStatus::content && m_shown == state.items && m_shownGrid == m_grid)
        return;
    // Authors loaded again in the same layout keep their scroll.
    const bool inPlace = m_shownGrid == m_grid;
    m_shown = state.items;
    // Must follow the inPlace comparison above, which needs the previous layout; set earlier, it
    // would make that comparison always true. Both flags start false, so the first list already
    // counts as in place.
    m_shownGrid = m_grid;
    QWidget *shown = m_grid ? buildGrid(state.items) : buildList(state.items);
    if (inPlace)
        m_status->showContentInPlace(shown);
    else
        m_status->showContent(shown);
}

QWidget *AuthorsPage::buildList(const QList<AuthorListItemEntity> &authors)
{
    // Starts over so that m_tiles holds just the rows of this build, in the order of the authors.
    m_tiles.clear();
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("authorsList"));
    for (const AuthorListItemEntity &author : authors) {
        QWidget *row = listRow(author);
        list.column->addWidget(row);
        m_tiles.append(row);
    }
    list.column->addStretch();
    return list.scroll;
}

QWidget *AuthorsPage::listRow(const AuthorListItemEntity &author)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kMd);
    row->addWidget(authorAvatar(author.name, author.profileImageUrl, kDirectoryAvatarRadius, kDirectoryLetterSize));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    texts->addWidget(directoryName(author, TextSize::kEmphasis));
    texts->addWidget(directoryText(listCountText(author.bookCount),
                                   bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                   QStringLiteral("authorCount")));
    row->addLayout(texts, 1);
    auto *view = new QPushButton(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("authorView"));
    view->setProperty("kiruVariant", QStringLiteral("text"));
    view->setCursor(Qt::PointingHandCursor);
    // The handler captures its own copy of the author, because the reference passed in belongs to
    // a list that a later state may replace.
    connect(view, &QPushButton::clicked, this, [this, author] { openAuthor(author); });
    row->addWidget(view);
    auto *chevron = new QLabel;
    chevron->setPixmap(AppIcons::glyphIcon(Glyph::kChevronRight, 14, AppColors::color(AppColors::kGrey)).pixmap(14));
    row->addWidget(chevron);

    QWidget *card = featureCard(content, [this, author] { openAuthor(author); });
    card->setObjectName(QStringLiteral("authorRow"));
    // Looks among the card's descendants by object name, so the accessible name goes to the inner
    // widget and not to the outer "authorRow". If none is found, no name is set. A blank author
    // name is announced as "Author".
    if (auto *button = card->findChild<QWidget *>(QStringLiteral("featureCard")))
        button->setAccessibleName(author.name.trimmed().isEmpty() ? QStringLiteral("Author") : author.name);
    return card;
}

QWidget *AuthorsPage::buildGrid(const QList<AuthorListItemEntity> &authors)
{
    m_tiles.clear();
    ScrollColumn list = makeScrollColumn(
        QMargins(Spacing::kLg, Spacing::kSm, Spacing::kLg, shellScrollBottomPadding(ViewInsets::of(this))),
        kDirectoryGridMaxWidth);
    list.scroll->setObjectName(QStringLiteral("authorsGrid"));
    // Gets its cells before it joins the column, so they are in place when the box is first sized
    // and the heights are set.
    auto *grid = new AuthorGridBox;
    for (const AuthorListItemEntity &author : authors) {
        QWidget *cell = gridCell(author);
        grid->addCell(cell);
        m_tiles.append(cell);
    }
    list.column->addWidget(grid);
    list.column->addStretch();
    return list.scroll;
}

// The whole cell is one button, so "View" is a plain label here, unlike the separate button of a
// list row.
QWidget *AuthorsPage::gridCell(const AuthorListItemEntity &author)
{
    auto *cell = new TileButton;
    cell->setObjectName(QStringLiteral("authorCell"));
    cell->setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white);
    cell->setAccessibleName(author.name.trimmed().isEmpty() ? QStringLiteral("Author") : author.name);
    connect(cell, &TileButton::clicked, this, [this, author] { openAuthor(author); });

    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(Spacing::kMd, Spacing::kLg, Spacing::kMd, Spacing::kLg);
    column->setSpacing(Spacing::kSm);
    // Together with the stretch at the end, centres the contents in the height that AuthorGridBox
    // imposes.
    column->addStretch();
    column->addWidget(authorAvatar(author.name, author.profileImageUrl, kDirectoryAvatarRadius, kDirectoryLetterSize),
                      0, Qt::AlignHCenter);
    VerifiedName *name = directoryName(author, TextSize::kEmphasis);
    name->setTextAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    QLabel *count = directoryText(gridCountText(author.bookCount),
                                  bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                  QStringLiteral("authorCount"));
    count->setAlignment(Qt::AlignHCenter);
    column->addWidget(count);
    QLabel *view = directoryText(QStringLiteral("View"),
                                 bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kAmber)),
                                 QStringLiteral("authorCellView"));
    view->setAlignment(Qt::AlignHCenter);
    column->addWidget(view);
    column->addStretch();
    // Lets clicks on the avatar and labels fall through to the cell, which would otherwise not
    // receive them reliably. It runs last because it reaches only children that exist by now; the
    // search is recursive, so nested widgets are included.
    for (QWidget *child : cell->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return cell;
}

void AuthorsPage::openAuthor(const AuthorListItemEntity &author)
{
    // When no location can be formed from the id and name, nothing is pushed and the click has no
    // effect.
    if (const std::optional<QString> location = authorLocation(author.authorId, author.name))
        appPush(this, *location);
}

} // namespace kiru

#include "moc_authors_page.cpp"
