/*
 * Shows a search box with a list of suggestions that opens beneath it. Typed text goes to the
 * fetcher, whose signals drive the spinner and decide whether the list opens, closes or is
 * rebuilt. The list is shown only when there are suggestions, and setOpen is the one place that
 * changes that state. Focus matters as much as the answers: a settled request opens the list only
 * while the box or the panel has the focus, and losing it closes the list after a short delay.
 * Picking a row or pressing Enter closes the list and hands over a route or the text.
 */
#include "core/widgets/search/search_suggestions_field.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/navigation/notification_targets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/layout_rows.h"
#include "core/widgets/forms/line_edit_trailing.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/search/suggestion_fetcher.h"

namespace kiru {

namespace {

constexpr int kPanelMaxHeight = 280;

// No outline at rest; focused, the kit's navy field border, the padding
// giving way so the text does not move.
QString defaultBoxStyle()
{
    return QStringLiteral("QLineEdit#searchBox { background: white; border: none; border-radius: 12px;"
                          " padding: 12px 12px; }"
                          " QLineEdit#searchBox:focus { border: 2px solid %1; padding: 10px 10px; }")
        .arg(AppColors::color(AppColors::kNavy).name());
}

// One dense row of the list: an icon, a line of text and an optional second
// line. Up and Down move between rows; Enter or Space opens the row.
class SuggestionRow : public TileButton {
public:
    SuggestionRow(char16_t glyph, const QString &text, const QString &subtitle, const QColor &textColor,
                  QWidget *parent)
        : TileButton(parent)
    {
        setFrame(Qt::transparent, 0, Qt::transparent, 0);
        setArrowKeysMoveFocus(true);
        // Screen readers hear both lines as one name: "Abebe" with the subtitle "Author" is read
        // as "Abebe, Author".
        setAccessibleName(subtitle.isEmpty() ? text : text + QStringLiteral(", ") + subtitle);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, Spacing::kSm, 14, Spacing::kSm);
        row->setSpacing(Spacing::kMd);
        auto *icon = new QLabel(this);
        icon->setPixmap(AppIcons::glyphPixmap(glyph, 20, AppColors::color(AppColors::kNavy)));
        row->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        m_title = new ElidedLabel(this);
        m_title->setObjectName(QStringLiteral("rowText"));
        applyTextStyle(m_title, bodyStyle(TextSize::kBody, QFont::DemiBold, textColor));
        m_title->setFullText(text);
        texts->addWidget(m_title);
        if (!subtitle.isEmpty()) {
            auto *second = new ElidedLabel(this);
            second->setObjectName(QStringLiteral("rowSubtitle"));
            applyTextStyle(second, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
            second->setFullText(subtitle);
            texts->addWidget(second);
        }
        row->addLayout(texts, 1);
    }

    // A row without a second line whose text changes in place.
    void setText(const QString &text)
    {
        m_title->setFullText(text);
        setAccessibleName(text);
    }

private:
    ElidedLabel *m_title = nullptr;
};

// Typed text " abc " gives See all results for “abc”; blank text gives the short form without
// quotation marks.
QString seeAllText(const QString &typedText)
{
    const QString typed = typedText.trimmed();
    return typed.isEmpty() ? QStringLiteral("See all results")
                           : QStringLiteral("See all results for \u201C") + typed + QStringLiteral("\u201D");
}

} // namespace

char16_t suggestionTypeGlyph(const QString &type)
{
    if (type == QLatin1String("author"))
        return Glyph::kUserOutline;
    if (type == QLatin1String("book"))
        return Glyph::kBook;
    if (type == QLatin1String("rental"))
        return Glyph::kRefresh;
    if (type == QLatin1String("exchange"))
        return Glyph::kExchange;
    if (type == QLatin1String("audio"))
        return Glyph::kHeadphones;
    if (type == QLatin1String("pdf"))
        return Glyph::kFilePdf;
    if (type == QLatin1String("presale"))
        return Glyph::kShoppingBag;
    if (type == QLatin1String("event"))
        return Glyph::kCalendarCheck;
    if (type == QLatin1String("post"))
        return Glyph::kComments;
    return Glyph::kSearch;
}

SearchSuggestionsField::SearchSuggestionsField(SearchSuggestionsFieldOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("searchBox"));
    m_box->setMinimumHeight(46);
    m_box->setClearButtonEnabled(false);
    // A decoration takes over the whole look: the default style and the search icon are both left
    // out.
    if (m_options.decoration) {
        m_box->setStyleSheet(m_options.decoration->styleSheet);
    } else {
        m_box->setStyleSheet(defaultBoxStyle());
        addFieldIcon(m_box, AppIcons::glyphIcon(Glyph::kSearch, 18, AppColors::color(AppColors::kGrey)));
    }
    setHint(m_options.hint);
    column->addWidget(m_box);

    m_trailing = new LineEditTrailing(m_box);
    m_spinner = new CircularProgress(18, 2);
    m_spinner->setColor(AppColors::color(AppColors::kNavy));
    m_spinner->setFixedSize(m_spinner->sizeHint());
    m_trailing->addWidget(m_spinner);
    // The filter button takes precedence over a decoration's suffix, which is placed only when
    // there is no filter button.
    if (m_options.showFilterButton) {
        m_filter = new QToolButton;
        m_filter->setObjectName(QStringLiteral("filterButton"));
        m_filter->setToolTip(QStringLiteral("Filter"));
        m_filter->setAccessibleName(QStringLiteral("Filter"));
        m_filter->setCursor(Qt::PointingHandCursor);
        connect(m_filter, &QToolButton::clicked, this, [this] {
            if (m_options.onFilter)
                m_options.onFilter();
        });
        m_trailing->addWidget(m_filter);
        // The button has no icon until this call draws one in the colour of its state.
        setFilterActive(m_options.filterActive);
    } else if (m_options.decoration && m_options.decoration->suffix) {
        m_trailing->addWidget(m_options.decoration->suffix);
    }

    m_panel = borderedBox(this, QStringLiteral("suggestionPanel"), 12);
    m_panel->setAccessibleName(QStringLiteral("Search suggestions"));
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(1, Spacing::kXs, 1, Spacing::kXs);
    m_list = rowList(m_panel, QStringLiteral("suggestionList"), &m_rows);
    panelLayout->addWidget(m_list);
    m_panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_panel->hide();
    // The panel is part of the column and not a popup, so opening it makes the field taller and
    // moves what lies below.
    column->addWidget(m_panel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_fetcher = new SuggestionFetcher(kDebounceMs, this);
    connect(m_fetcher, &SuggestionFetcher::loadingStarted, this, &SearchSuggestionsField::refreshTrailing);
    connect(m_fetcher, &SuggestionFetcher::settled, this, &SearchSuggestionsField::onSettled);
    connect(m_fetcher, &SuggestionFetcher::cleared, this, [this] {
        setOpen(false);
        refreshTrailing();
    });
    m_blurClose.setSingleShot(true);
    m_blurClose.setInterval(kCloseAfterBlurMs);
    connect(&m_blurClose, &QTimer::timeout, this, [this] {
        // The focus is looked up again when the timer fires, as it may have come back to the box
        // or a row in the meantime.
        if (!hasFocusWithin())
            setOpen(false);
    });

    // textEdited is sent for the user's typing only, not for setText, so filling the box from code
    // or from a picked suggestion starts no request.
    connect(m_box, &QLineEdit::textEdited, m_fetcher, &SuggestionFetcher::textChanged);
    // The last row repeats what the box holds: only its text follows the
    // typing, the suggestion rows stay as they are.
    connect(m_box, &QLineEdit::textChanged, this, [this] {
        // The cast holds because rebuildList stores only a SuggestionRow in m_seeAll; the guarded
        // pointer turns null once that row is deleted.
        if (m_open && m_seeAll)
            static_cast<SuggestionRow *>(m_seeAll.data())->setText(seeAllText(m_box->text()));
    });
    m_box->installEventFilter(this);
    connect(m_box, &QLineEdit::returnPressed, this, [this] { submit(m_box->text()); });
    // Focus is watched for the whole application, since it can move from the box to a row, where
    // the box's own events would tell only half of it.
    connect(qApp, &QApplication::focusChanged, this, &SearchSuggestionsField::onFocusChanged);
    // Nothing is loading yet, so this first call hides the spinner.
    refreshTrailing();
}

QString SearchSuggestionsField::text() const
{
    return m_box->text();
}

void SearchSuggestionsField::setText(const QString &text)
{
    m_box->setText(text);
}

void SearchSuggestionsField::setHint(const QString &hint)
{
    m_options.hint = hint;
    // With the decoration hint "Find a book" and the page hint "Search", the box shows "Find a
    // book"; an empty decoration hint lets "Search" through.
    const QString shown =
        m_options.decoration && !m_options.decoration->hint.isEmpty() ? m_options.decoration->hint : hint;
    m_box->setPlaceholderText(shown);
    m_box->setAccessibleName(shown);
}

void SearchSuggestionsField::setFilterActive(bool active)
{
    // The state is kept even without a filter button, where there is no icon to redraw.
    m_options.filterActive = active;
    if (!m_filter)
        return;
    const QColor color = AppColors::color(active ? AppColors::kNavy : AppColors::kGrey);
    m_filter->setIcon(AppIcons::glyphIcon(Glyph::kFilter, 18, color));
}

bool SearchSuggestionsField::isLoading() const
{
    return m_fetcher->isLoading();
}

const QList<SearchSuggestionEntity> &SearchSuggestionsField::suggestions() const
{
    return m_fetcher->suggestions();
}

// An answer that arrives after the user has left the field stays with the fetcher and opens
// nothing; it can still show when the focus returns to the box.
void SearchSuggestionsField::onSettled()
{
    refreshTrailing();
    // The list opens in place: the box has the focus, so it is in view, and
    // scrolling it up would pull the page's title bar under the header.
    setOpen(!suggestions().isEmpty() && hasFocusWithin());
}

void SearchSuggestionsField::open(const SearchSuggestionEntity &suggestion)
{
    setOpen(false);
    m_box->clearFocus();
    m_box->setText(suggestion.text);
    const std::optional<QString> route = notificationRoute(suggestion.url);
    // A suggestion whose address gives no route, or an empty one, is treated as a search for its
    // text.
    if (route && !route->isEmpty()) {
        if (m_options.openRoute)
            m_options.openRoute(*route);
        else
            appPush(this, *route);
        return;
    }
    if (m_options.onSubmitted)
        m_options.onSubmitted(suggestion.text);
}

// Blank input is not held back: "   " reaches onSubmitted as an empty string. A request still
// running may settle afterwards, but with the focus gone from the field it does not reopen the
// list.
void SearchSuggestionsField::submit(const QString &text)
{
    const QString trimmed = text.trimmed();
    setOpen(false);
    m_box->clearFocus();
    if (m_options.onSubmitted)
        m_options.onSubmitted(trimmed);
}

void SearchSuggestionsField::setOpen(bool open)
{
    // Asking to open with no suggestions leaves the list closed, so the "See all results" row
    // never stands alone. Opening an already open list rebuilds it, which is how a newer answer
    // replaces the old rows.
    m_open = open && !suggestions().isEmpty();
    if (m_open)
        rebuildList();
    m_panel->setVisible(m_open);
}

QList<QWidget *> SearchSuggestionsField::rows() const
{
    return tileButtonsIn(m_rows);
}

void SearchSuggestionsField::rebuildList()
{
    clearLayout(m_rows);
    QWidget *list = m_rows->parentWidget();
    for (const SearchSuggestionEntity &suggestion : suggestions()) {
        auto *row = new SuggestionRow(suggestionTypeGlyph(suggestion.type), suggestion.text, suggestion.subtitle,
                                      AppColors::color(AppColors::kInk), list);
        row->setObjectName(QStringLiteral("suggestionRow"));
        // The suggestion is captured by value, because the fetcher can replace or clear its list
        // while this row still exists.
        connect(row, &TileButton::clicked, this, [this, suggestion] { open(suggestion); });
        m_rows->addWidget(row);
        // A rule follows each suggestion, the last one included, which sets the closing row apart.
        m_rows->addWidget(hairlineRule(list));
    }
    auto *all = new SuggestionRow(Glyph::kSearch, seeAllText(m_box->text()), QString(),
                                  AppColors::color(AppColors::kNavy), list);
    all->setObjectName(QStringLiteral("seeAllRow"));
    // The box is read at the click, so the search uses what it holds then and not what it held
    // when the row was built.
    connect(all, &TileButton::clicked, this, [this] { submit(m_box->text()); });
    m_rows->addWidget(all);
    m_seeAll = all;

    showLaidOutWidgets(m_rows);
    // The panel is as tall as its rows, up to its limit, and scrolls beyond.
    const QMargins padding = m_panel->layout()->contentsMargins();
    // The limit applies to the whole panel, so its top and bottom margins are taken off first:
    // with margins of 4 each, the rows would get 280 - 8 = 272 pixels before scrolling.
    fitRowList(m_list, m_rows, kPanelMaxHeight - padding.top() - padding.bottom());
}

void SearchSuggestionsField::refreshTrailing()
{
    // The spinner takes turns with the filter button or suffix at the right end. The fetcher
    // updates its loading flag before it emits, so the value read here is current.
    m_spinner->setVisible(isLoading());
    if (m_filter)
        m_filter->setVisible(!isLoading());
    if (m_options.decoration && m_options.decoration->suffix && !m_filter)
        m_options.decoration->suffix->setVisible(!isLoading());
    m_trailing->relayout();
}

bool SearchSuggestionsField::eventFilter(QObject *watched, QEvent *event)
{
    // Esc closes an open list before any shortcut sees it.
    if (watched == m_box && m_open &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the ShortcutOverride makes Qt deliver Esc as an ordinary key press, and only
        // that press closes the list. Closing on the first event would leave the press to find the
        // list closed and travel on to the box.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            setOpen(false);
        return true;
    }
    // Down leaves the box for the first suggestion.
    if (watched == m_box && event->type() == QEvent::KeyPress && m_open &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        // With no row to go to, the key falls through to normal handling.
        if (const QList<QWidget *> list = rows(); !list.isEmpty()) {
            list.first()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// False as well when no widget of the application has the focus, for instance after switching to
// another program.
bool SearchSuggestionsField::hasFocusWithin() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == m_box || m_panel->isAncestorOf(focus));
}

void SearchSuggestionsField::onFocusChanged(QWidget *, QWidget *now)
{
    const bool inside = now && (now == m_box || m_panel->isAncestorOf(now));
    if (inside) {
        m_blurClose.stop();
        // Coming back to the box shows the suggestions still held, without a new request. A row
        // that gains the focus needs nothing, as its list is already open.
        if (now == m_box && !suggestions().isEmpty() && !m_open)
            setOpen(true);
        return;
    }
    if (m_open)
        m_blurClose.start();
}

} // namespace kiru

#include "moc_search_suggestions_field.cpp"
