/*
 * Builds the book section of the author search field as four widgets stacked in one column, of
 * which one is visible at a time. The constructor creates all four once, and present() picks the
 * mode, switches visibility and refills the list or the summary from its arguments. The books
 * themselves are not kept as a member, so the owner passes them on each call. Clicks change
 * nothing here: they leave as signals, and the owner answers by calling present() again with the
 * new facts.
 */
#include "core/widgets/forms/author_book_list.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/layout_rows.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/images/book_cover_image.h"

namespace kiru {

namespace {

constexpr int kListMaxHeight = 220;

QString titleOf(const AuthorCatalogBookEntity &book)
{
    return book.title.isEmpty() ? QStringLiteral("Untitled") : book.title;
}

BookCoverImage *smallCover(const AuthorCatalogBookEntity &book, int width, QWidget *parent)
{
    auto *cover = new BookCoverImage(parent);
    cover->setCoverWidth(width);
    cover->setRadius(4);
    // The placeholder size follows the cover width: 16.2 for the list's 36, 13.5 for the summary's
    // 30.
    cover->setPlaceholderSize(width * 0.45);
    // A book without a cover passes an empty string instead of skipping the call.
    cover->setUrl(book.coverUrl().value_or(QString()));
    return cover;
}

QLabel *greenCheck(QWidget *parent)
{
    auto *check = new QLabel(parent);
    check->setObjectName(QStringLiteral("pickedCheck"));
    check->setPixmap(AppIcons::glyphPixmap(Glyph::kCheckCircle, 18, AppColors::color(AppColors::kPickedGreen)));
    return check;
}

} // namespace

AuthorBookList::AuthorBookList(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);

    m_spinner = new CircularProgress(20, 2, this);
    m_spinner->setColor(AppColors::color(AppColors::kNavy));

    m_spinner->setFixedSize(m_spinner->sizeHint());
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_emptyLine = new QLabel(QStringLiteral("No catalog books for this author \u2014 enter the title manually."), this);
    m_emptyLine->setObjectName(QStringLiteral("noBooksLine"));
    m_emptyLine->setTextFormat(Qt::PlainText);
    m_emptyLine->setWordWrap(true);
    applyTextStyle(m_emptyLine, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
    column->addWidget(m_emptyLine);

    auto *listBox = borderedBox(this, QStringLiteral("bookListBox"), 10);
    auto *listColumn = new QVBoxLayout(listBox);
    listColumn->setContentsMargins(1, 1, 1, 1);
    listColumn->setSpacing(0);
    auto *heading = new QLabel(QStringLiteral("Select a book (optional)"), listBox);
    heading->setTextFormat(Qt::PlainText);
    heading->setContentsMargins(Spacing::kMd, 10, Spacing::kMd, 6);
    applyTextStyle(heading, bodyStyle(12.5, QFont::DemiBold, AppColors::color(AppColors::kSlate)));
    listColumn->addWidget(heading);
    // rowList() returns the scroll area and hands back the layout for the rows through m_rows;
    // buildList() needs both, one to fill and one to fit.
    m_scroll = rowList(listBox, QStringLiteral("bookRows"), &m_rows);
    listColumn->addWidget(m_scroll);
    m_listBox = listBox;
    column->addWidget(m_listBox);

    m_summary = borderedBox(this, QStringLiteral("bookSummary"), 10);
    column->addWidget(m_summary);
    // The layout installs itself on m_summary, which owns it. No pointer is kept: buildSummary()
    // fetches it with layout() and relies on it being a QHBoxLayout.
    new QHBoxLayout(m_summary);

    // Starts in the empty mode, so that the other three parts are hidden before the owner's first
    // call.
    present(false, {}, std::nullopt, false);
}

// The catalogue id wins when both are set: bookId 7 with authorBookId 3 gives 7, and without a
// bookId the result is 3. Picked ids must come from here too, since present() compares them with
// this value.
std::optional<int> AuthorBookList::idOf(const AuthorCatalogBookEntity &book)
{
    return book.bookId ? book.bookId : book.authorBookId;
}

QList<QWidget *> AuthorBookList::bookRows() const
{
    return tileButtonsIn(m_rows);
}

void AuthorBookList::present(bool loading, const QList<AuthorCatalogBookEntity> &books, std::optional<int> pickedId,
                             bool pickedShown)
{
    // The order of the tests matters. Loading hides any books passed along, and the empty test
    // comes before pickedShown, so summary mode is reached only with at least one book and
    // books.first() below is valid.
    if (loading)
        m_mode = Mode::loading;
    else if (books.isEmpty())
        m_mode = Mode::empty;
    else if (!pickedShown)
        m_mode = Mode::list;
    else
        m_mode = Mode::summary;

    m_spinner->setVisible(m_mode == Mode::loading);
    m_emptyLine->setVisible(m_mode == Mode::empty);
    m_listBox->setVisible(m_mode == Mode::list);
    m_summary->setVisible(m_mode == Mode::summary);
    // The rows are built anew on each call in this mode, even for the same books, so widgets taken
    // from bookRows() should not be held across calls.
    if (m_mode == Mode::list)
        buildList(books, pickedId);
    if (m_mode == Mode::summary) {
        // The picked book, or the first one when none carries the picked id.
        const AuthorCatalogBookEntity *shown = &books.first();
        for (const AuthorCatalogBookEntity &book : books) {
            // Two empty optionals compare equal, so pickedId is tested first; otherwise "nothing
            // picked" would match a book without an id. With duplicate ids the first book wins.
            if (pickedId && idOf(book) == pickedId) {
                shown = &book;
                break;
            }
        }
        buildSummary(*shown);
    }
}

QWidget *AuthorBookList::bookRow(const AuthorCatalogBookEntity &book, bool picked, QWidget *parent)
{
    auto *row = new TileButton(parent);
    row->setObjectName(QStringLiteral("bookRow"));
    row->setFrame(Qt::transparent, 0, picked ? AppColors::withOpacity(AppColors::kNavy, 0.06) : QColor(Qt::white), 0);
    row->setCheckable(true);
    row->setChecked(picked);
    row->setAccessibleName(titleOf(book));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(10, Spacing::kSm, Spacing::kMd, Spacing::kSm);
    line->setSpacing(10);
    line->addWidget(smallCover(book, 36, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    auto *title = new ElidedLabel(row);
    title->setObjectName(QStringLiteral("bookTitle"));
    applyTextStyle(title, bodyStyle(13.5, picked ? QFont::Bold : QFont::DemiBold, AppColors::color(AppColors::kInk)));
    title->setFullText(titleOf(book));
    texts->addWidget(title);
    if (const QString meta = book.metaLine(); !meta.isEmpty()) {
        auto *metaLabel = new ElidedLabel(row);
        applyTextStyle(metaLabel, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
        metaLabel->setFullText(meta);
        texts->addWidget(metaLabel);
    }
    // The stretch gives the texts all spare width, which keeps the check mark at the right edge.
    line->addLayout(texts, 1);
    if (picked)
        line->addWidget(greenCheck(row));
    // The lambda holds its own copy of the book: the parameter refers to an element of the
    // caller's list, which may be cleared or replaced before the click.
    connect(row, &TileButton::clicked, this, [this, book] { Q_EMIT bookPicked(book); });
    return row;
}

void AuthorBookList::buildList(const QList<AuthorCatalogBookEntity> &books, std::optional<int> pickedId)
{
    clearLayout(m_rows);
    QWidget *rows = m_rows->parentWidget();
    for (int i = 0; i < books.size(); ++i) {
        // Rules go between rows only, so three books give two rules and none at the top or bottom.
        if (i > 0)
            m_rows->addWidget(hairlineRule(rows));
        const std::optional<int> id = idOf(books[i]);
        // The same guard as in present(): without a picked id no row is marked, not even one whose
        // own id is empty.
        m_rows->addWidget(bookRow(books[i], pickedId && id == pickedId, rows));
    }
    // Takes up leftover height, so a few rows stay together at the top.
    m_rows->addStretch();
    // Shown before the fitting, because Qt layouts leave hidden widgets out of their size hints.
    showLaidOutWidgets(m_rows);
    fitRowList(m_scroll, m_rows, kListMaxHeight);
}

void AuthorBookList::buildSummary(const AuthorCatalogBookEntity &book)
{
    QLayout *line = m_summary->layout();
    // The previous summary is cleared first, as this runs on each present() in summary mode and
    // would otherwise append a second set of widgets.
    clearLayout(line);
    line->setContentsMargins(10, Spacing::kSm, Spacing::kSm, Spacing::kSm);
    line->setSpacing(10);
    line->addWidget(smallCover(book, 30, m_summary));
    auto *title = new ElidedLabel(m_summary);
    title->setObjectName(QStringLiteral("summaryTitle"));
    applyTextStyle(title, bodyStyle(13.5, QFont::Bold, AppColors::color(AppColors::kInk)));
    title->setFullText(titleOf(book));
    // QLayout::addWidget() takes no stretch, hence the cast, which holds because the constructor
    // installed a QHBoxLayout.
    static_cast<QHBoxLayout *>(line)->addWidget(title, 1);
    line->addWidget(greenCheck(m_summary));
    auto *change = new QPushButton(QStringLiteral("Change"), m_summary);
    change->setObjectName(QStringLiteral("changeBook"));
    change->setProperty("kiruVariant", QStringLiteral("text"));
    change->setCursor(Qt::PointingHandCursor);
    // Only forwards the click. The section stays in summary mode until the owner calls present()
    // with pickedShown false; if it still passes the picked id, the list marks that book.
    connect(change, &QPushButton::clicked, this, &AuthorBookList::changeRequested);
    line->addWidget(change);
    // Replaced with each new summary and null until the first one, so changeButton() can return
    // null.
    m_change = change;
    showLaidOutWidgets(line);
}

} // namespace kiru

#include "moc_author_book_list.cpp"
