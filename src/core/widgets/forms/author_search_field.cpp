#include "core/widgets/forms/author_search_field.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/lookups/get_books_by_author_use_case.h"
#include "core/lookups/search_authors_use_case.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/forms/author_book_list.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/form_field_label.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/layout_rows.h"
#include "core/widgets/forms/line_edit_trailing.h"
#include "core/widgets/forms/lookup_call.h"
#include "core/widgets/forms/scroll_into_view.h"
#include "core/widgets/forms/tile_button.h"

namespace kiru {

namespace {

// Kept under the field when it gains the focus, so the matches open in view
// where the field is: the page never moves as they open, which would pull
// the form's headings under the page bar.
constexpr int kRoomBelowForSuggestions = 180;
constexpr int kHitsMaxHeight = 180;

} // namespace

AuthorSearchField::AuthorSearchField(AuthorSearchFieldOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_authorId(m_options.initialAuthorId)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, FloatingFieldLabel::roomAbove(), 0, 0);
    column->setSpacing(6);

    m_edit = new QLineEdit(m_options.initialName.value_or(QString()), this);
    m_edit->setObjectName(QStringLiteral("authorInput"));
    m_edit->setPlaceholderText(QStringLiteral("Search author\u2026"));
    m_edit->setMinimumHeight(46);
    column->addWidget(m_edit);
    formFieldLabel(m_options.label, m_edit, this);
    scrollIntoViewOnFocus(m_edit, m_edit, kRoomBelowForSuggestions);

    m_trailing = new LineEditTrailing(m_edit);
    m_spinner = new CircularProgress(18, 2);
    m_spinner->setColor(AppColors::color(AppColors::kNavy));
    m_spinner->setFixedSize(m_spinner->sizeHint());
    m_trailing->addWidget(m_spinner);
    m_check = new QLabel;
    m_check->setObjectName(QStringLiteral("authorPickedCheck"));
    m_check->setAccessibleName(QStringLiteral("Author selected"));
    m_check->setPixmap(AppIcons::glyphPixmap(Glyph::kCheckCircle, 18, AppColors::color(AppColors::kPickedGreen)));
    m_trailing->addWidget(m_check);

    m_hitsBox = borderedBox(this, QStringLiteral("authorHits"), 10);
    m_hitsBox->setAccessibleName(QStringLiteral("Matching authors"));
    auto *hitsColumn = new QVBoxLayout(m_hitsBox);
    hitsColumn->setContentsMargins(1, Spacing::kXs, 1, Spacing::kXs);
    m_hitsList = rowList(m_hitsBox, QStringLiteral("authorHitRows"), &m_hitRows);
    hitsColumn->addWidget(m_hitsList);
    m_hitsBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(m_hitsBox);

    m_bookList = new AuthorBookList(this);
    column->addWidget(m_bookList);
    connect(m_bookList, &AuthorBookList::bookPicked, this, &AuthorSearchField::pickBook);
    connect(m_bookList, &AuthorBookList::changeRequested, this, [this] {
        m_bookShownAsPicked = false;
        refresh();
    });

    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { search(m_pendingText); });
    connect(m_edit, &QLineEdit::textEdited, this, &AuthorSearchField::onEdited);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setHits({});
    refresh();
}

QString AuthorSearchField::text() const
{
    return m_edit->text();
}

bool AuthorSearchField::showsAuthorCheck() const
{
    return !m_check->isHidden();
}

QList<QWidget *> AuthorSearchField::hitRows() const
{
    return tileButtonsIn(m_hitRows);
}

void AuthorSearchField::onEdited(const QString &text)
{
    m_authorId.reset();
    m_bookId.reset();
    m_books.clear();
    m_bookShownAsPicked = false;
    m_bookLoads.cancel();
    m_loadingBooks = false;
    m_booksLoaded = false;
    refresh();
    if (m_options.onQueryChanged)
        m_options.onQueryChanged(text);
    m_pendingText = text;
    m_debounce.start();
}

QCoro::Task<> AuthorSearchField::search(QString text)
{
    const QString query = text.trimmed();
    // Every search, even one too short to send, makes older answers stale.
    const LatestRequest::Ticket ticket = m_searches.start();
    if (query.size() < searchMinChars(query)) {
        m_searching = false;
        setHits({});
        refresh();
        co_return;
    }
    m_searching = true;
    refresh();

    const Result<QList<AuthorHitEntity>> answer = co_await callLookup<SearchAuthorsUseCase>(query);
    if (!ticket.isCurrent())
        co_return;
    m_searching = false;
    // A failed search leaves the matches as they were.
    if (answer.isRight())
        setHits(answer.right());
    refresh();
}

void AuthorSearchField::pickAuthor(const AuthorHitEntity &hit)
{
    m_edit->setText(hit.name);
    m_authorId = hit.authorId;
    // A search still under way must not bring the matches back.
    m_searches.cancel();
    m_searching = false;
    m_debounce.stop();
    if (m_options.onAuthorSelected)
        m_options.onAuthorSelected(hit.authorId, hit.name);
    setHits({});
    refresh();
    loadBooks(hit.authorId);
}

QCoro::Task<> AuthorSearchField::loadBooks(int authorId)
{
    if (!m_options.onBookSelected || authorId <= 0)
        co_return;
    const LatestRequest::Ticket ticket = m_bookLoads.start();
    m_loadingBooks = true;
    m_booksLoaded = false;
    m_books.clear();
    m_bookId.reset();
    m_bookShownAsPicked = false;
    refresh();

    const Result<QList<AuthorCatalogBookEntity>> answer = co_await callLookup<GetBooksByAuthorUseCase>(authorId);
    // The books of an author the user has left since belong nowhere.
    if (!ticket.isCurrent())
        co_return;
    m_loadingBooks = false;
    m_booksLoaded = true;
    // A failure reads as no books.
    m_books = answer.isRight() ? answer.right() : QList<AuthorCatalogBookEntity>();
    refresh();
}

void AuthorSearchField::pickBook(const AuthorCatalogBookEntity &book)
{
    m_bookId = AuthorBookList::idOf(book);
    m_bookShownAsPicked = true;
    refresh();
    if (m_options.onBookSelected)
        m_options.onBookSelected(book);
}

void AuthorSearchField::refresh()
{
    m_spinner->setVisible(m_searching);
    m_check->setVisible(!m_searching && m_authorId.has_value());
    m_trailing->relayout();

    // An author given by an edit form loads no books: the section stays away
    // until a load ran, so it never claims there are none unasked.
    const bool showBooks = m_options.onBookSelected && m_authorId.has_value() && (m_loadingBooks || m_booksLoaded);
    m_bookList->setVisible(showBooks);
    if (showBooks)
        m_bookList->present(m_loadingBooks, m_books, m_bookId, m_bookShownAsPicked);
}

void AuthorSearchField::setHits(const QList<AuthorHitEntity> &hits)
{
    // The rows are built only when the matches change, not on every refresh
    // (each keystroke refreshes the trailing icons).
    m_hits = hits;
    clearLayout(m_hitRows);
    QWidget *rows = m_hitRows->parentWidget();
    for (const AuthorHitEntity &hit : std::as_const(m_hits)) {
        auto *row = new TileButton(rows);
        row->setObjectName(QStringLiteral("authorHit"));
        row->setFrame(Qt::transparent, 0, Qt::transparent, 0);
        row->setAccessibleName(hit.name);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(Spacing::kMd, Spacing::kSm, Spacing::kMd, Spacing::kSm);
        auto *name = new ElidedLabel(row);
        applyTextStyle(name, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kInk)));
        name->setFullText(hit.name);
        line->addWidget(name);
        connect(row, &TileButton::clicked, this, [this, hit] { pickAuthor(hit); });
        m_hitRows->addWidget(row);
    }
    showLaidOutWidgets(m_hitRows);
    if (!m_hits.isEmpty())
        fitRowList(m_hitsList, m_hitRows, kHitsMaxHeight - 8);
    m_hitsBox->setVisible(!m_hits.isEmpty());
    // While the matches show, a click elsewhere closes them.
    m_closeOnRelease = false;
    if (m_hits.isEmpty())
        qApp->removeEventFilter(this);
    else
        qApp->installEventFilter(this);
}

void AuthorSearchField::closeHits()
{
    m_searches.cancel();
    m_debounce.stop();
    m_searching = false;
    setHits({});
    refresh();
}

bool AuthorSearchField::eventFilter(QObject *watched, QEvent *event)
{
    // The matches close only once the click elsewhere is over: closing them
    // at the press would move what lies below the field away from under the
    // pointer, and the click would be lost.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto *target = static_cast<QWidget *>(watched);
        if (target != this && !isAncestorOf(target))
            m_closeOnRelease = true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_closeOnRelease) {
        m_closeOnRelease = false;
        QTimer::singleShot(0, this, [this] {
            if (!m_hits.isEmpty())
                closeHits();
        });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kiru

#include "moc_author_search_field.cpp"
