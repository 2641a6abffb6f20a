/*
 * Runs a search box with a suggestion panel that follows typing and keyboard focus. Typed text
 * goes to the fetcher, whose signals come back to refresh the box and show or hide the panel.
 * Choosing a suggestion opens its own route when it has one; otherwise, as with Enter or the
 * search button, the text goes through submit() to the book list. setDropdownShown() is the one
 * place that creates the panel and brings it up, and syncLook() keeps the spinner, clear button
 * and border in step with the state.
 */
#include "core/widgets/desktop/header_search_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/navigation/notification_targets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/utils/value_text.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/desktop/header_search_dropdown.h"
#include "core/widgets/search/suggestion_fetcher.h"

namespace kiru {

HeaderSearchBar::HeaderSearchBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("headerSearchBar"));
    setMaximumWidth(kMaxWidth);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kMd, 0, 0, 0);
    row->setSpacing(Spacing::kSm);
    auto *icon = new QLabel(this);
    icon->setPixmap(AppIcons::glyphPixmap(Glyph::kSearch, 20, AppColors::color(AppColors::kGrey)));
    row->addWidget(icon);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("headerSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Search books, authors, audio, PDFs..."));
    m_field->setAccessibleName(QStringLiteral("Search books, authors, audio, PDFs..."));
    m_field->setStyleSheet(QStringLiteral("QLineEdit#headerSearchField { background: transparent; border: none;"
                                          " padding: 0; color: %1; font-size: %2; }")
                               .arg(AppColors::color(AppColors::kInk).name(), AppFonts::cssSize(13.5)));
    // The filter lets this class see the field's focus and key events before the field does,
    // without subclassing QLineEdit.
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);

    m_spinner = new CircularProgress(14, 2, this);
    m_spinner->setObjectName(QStringLiteral("headerSearchSpinner"));
    m_spinner->setColor(AppColors::color(AppColors::kNavy));
    m_spinner->setFixedSize(m_spinner->sizeHint());
    row->addWidget(m_spinner);

    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("headerSearchClear"));
    m_clear->setAccessibleName(QStringLiteral("Clear search"));
    m_clear->setIcon(AppIcons::glyphIcon(Glyph::kClose, 16, AppColors::color(AppColors::kGrey)));
    m_clear->setIconSize(QSize(16, 16));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_clear);

    auto *go = new QToolButton(this);
    go->setObjectName(QStringLiteral("headerSearchButton"));
    go->setAccessibleName(QStringLiteral("Search"));
    go->setIcon(AppIcons::glyphIcon(Glyph::kSearch, 20, Qt::white));
    go->setIconSize(QSize(20, 20));
    go->setFixedSize(48, kHeight);
    go->setCursor(Qt::PointingHandCursor);
    go->setStyleSheet(QStringLiteral("QToolButton#headerSearchButton { background: %1; border: none;"
                                     " border-radius: 0; border-top-right-radius: 6px;"
                                     " border-bottom-right-radius: 6px; }")
                          .arg(AppColors::color(AppColors::kNavy).name()));
    row->addWidget(go);

    m_fetcher = new SuggestionFetcher(kDebounceMs, this);
    connect(m_fetcher, &SuggestionFetcher::loadingStarted, this, &HeaderSearchBar::syncLook);
    connect(m_fetcher, &SuggestionFetcher::settled, this, &HeaderSearchBar::onSettled);
    // Once the suggestions are cleared the panel has nothing to list, so it closes without waiting
    // for a result.
    connect(m_fetcher, &SuggestionFetcher::cleared, this, [this] {
        syncLook();
        setDropdownShown(false);
    });

    m_blurHide.setSingleShot(true);
    m_blurHide.setInterval(kHideAfterBlurMs);
    // Focus may have come back during the delay, for instance from the field to a panel row, so it
    // is checked again before hiding.
    connect(&m_blurHide, &QTimer::timeout, this, [this] {
        if (!hasFocusWithin())
            setDropdownShown(false);
    });

    // textEdited comes from the user's typing alone. With textChanged here, the setText() in
    // openSuggestion() would start a fetch for the text just chosen.
    connect(m_field, &QLineEdit::textEdited, m_fetcher, &SuggestionFetcher::textChanged);
    connect(m_field, &QLineEdit::textChanged, this, &HeaderSearchBar::syncLook);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_dropdown)
            m_dropdown->setTypedText(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(m_field->text()); });
    connect(go, &QToolButton::clicked, this, [this] { submit(m_field->text()); });
    // clear() doesn't emit textEdited, so the fetcher has to be told of the empty text by hand.
    // Otherwise it would keep the old suggestions.
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_field->clear();
        m_fetcher->textChanged(QString());
    });
    // The application-wide signal is needed because the panel's rows are outside this box, and
    // moves to and from them must be followed too.
    connect(qApp, &QApplication::focusChanged, this, &HeaderSearchBar::onFocusChanged);
    syncLook();
}

HeaderSearchBar::~HeaderSearchBar()
{
    // The panel lives on the window, which may outlast this box.
    delete m_dropdown.data();
}

bool HeaderSearchBar::isLoading() const
{
    return m_fetcher->isLoading();
}

const QList<SearchSuggestionEntity> &HeaderSearchBar::suggestions() const
{
    return m_fetcher->suggestions();
}

bool HeaderSearchBar::isDropdownShown() const
{
    return m_dropdown && m_dropdown->isVisible();
}

// Expects text that is already trimmed and not empty, as submit() provides. It is encoded because
// in "war & peace" a bare "&" would end the search parameter.
QString HeaderSearchBar::bookSearchLocation(const QString &trimmedText)
{
    return QStringLiteral("/books?search=") + encodeUriComponent(trimmedText);
}

void HeaderSearchBar::onSettled()
{
    syncLook();
    // Results can arrive after the user has moved on, so the panel opens only while focus is still
    // in the field or the panel.
    setDropdownShown(!suggestions().isEmpty() && hasFocusWithin());
}

void HeaderSearchBar::openSuggestion(const SearchSuggestionEntity &suggestion)
{
    // The panel is hidden before focus is cleared, so onFocusChanged() finds it closed and doesn't
    // start the hide timer.
    setDropdownShown(false);
    m_field->clearFocus();
    m_field->setText(suggestion.text);
    // No route, or an empty one, falls back to a book search for the suggestion's text.
    const std::optional<QString> route = notificationRoute(suggestion.url);
    if (route && !route->isEmpty()) {
        appPush(this, *route);
        return;
    }
    submit(suggestion.text);
}

// The panel closes and the field loses focus even for blank text; only the navigation is skipped.
void HeaderSearchBar::submit(const QString &text)
{
    const QString trimmed = text.trimmed();
    setDropdownShown(false);
    m_field->clearFocus();
    if (trimmed.isEmpty())
        return;
    appGo(this, bookSearchLocation(trimmed));
}

void HeaderSearchBar::setDropdownShown(bool shown)
{
    // A request to show with no suggestions is treated as a request to hide. Callers can thus pass
    // true without checking the list first.
    if (!shown || suggestions().isEmpty()) {
        if (m_dropdown)
            m_dropdown->showUnderAnchor(false);
        return;
    }
    // The panel belongs to the window the box sits in now.
    if (m_dropdown && m_dropdown->parentWidget() != window())
        delete m_dropdown.data();
    // True on first use, and again after the line above deleted a panel that belonged to another
    // window. The signals are connected here because a new panel starts with none.
    if (!m_dropdown) {
        m_dropdown = new HeaderSearchDropdown(this);
        connect(m_dropdown, &HeaderSearchDropdown::suggestionChosen, this, &HeaderSearchBar::openSuggestion);
        connect(m_dropdown, &HeaderSearchDropdown::seeAllChosen, this, [this] { submit(m_field->text()); });
    }
    // Filled before it is shown, so an older list never flashes up.
    m_dropdown->setSuggestions(suggestions(), m_field->text());
    m_dropdown->showUnderAnchor(true);
}

bool HeaderSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            syncLook();
        // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes
        // the key arrive as an ordinary KeyPress, so Esc comes through here twice: first to claim
        // the key, then to close the panel.
        const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (key && isDropdownShown()) {
            const int code = static_cast<QKeyEvent *>(event)->key();
            // Esc closes the panel before any shortcut sees it.
            if (code == Qt::Key_Escape) {
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    setDropdownShown(false);
                return true;
            }
            // Down leaves the box for the first suggestion.
            if (code == Qt::Key_Down && event->type() == QEvent::KeyPress) {
                // With no rows the key goes on to the field as usual.
                if (const QList<QWidget *> rows = m_dropdown->rows(); !rows.isEmpty()) {
                    rows.first()->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Panel rows count as inside although the panel isn't a child of this box, so walking through the
// suggestions doesn't close it.
bool HeaderSearchBar::hasFocusWithin() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == m_field || (m_dropdown && m_dropdown->isAncestorOf(focus)));
}

void HeaderSearchBar::onFocusChanged(QWidget *, QWidget *now)
{
    const bool inside = now && (now == m_field || (m_dropdown && m_dropdown->isAncestorOf(now)));
    if (inside) {
        // Stops a hide that was started a moment ago, when focus left and came straight back.
        m_blurHide.stop();
        // Returning to the field brings back the last suggestions, if there are any.
        if (now == m_field && !isDropdownShown())
            setDropdownShown(true);
        return;
    }
    // Hiding waits for the timer instead of happening at once, which leaves time for focus to land
    // on a panel row.
    if (isDropdownShown())
        m_blurHide.start();
}

void HeaderSearchBar::syncLook()
{
    const bool focused = m_field->hasFocus();
    const bool loading = isLoading();
    m_spinner->setVisible(loading);
    // The clear button gives way to the spinner while loading, so the two are never shown
    // together.
    m_clear->setVisible(!loading && !m_field->text().isEmpty());
    // This method runs on every text change, and setting a style sheet makes Qt style the box and
    // its children again. The sheet is therefore set only when the focus state differs from the
    // one last styled.
    if (m_styledFocused == int(focused))
        return;
    m_styledFocused = int(focused);
    // Style sheet borders are whole pixels: the focused navy border is 2.
    setStyleSheet(QStringLiteral("QFrame#headerSearchBar { background: white; border-radius: 8px;"
                                 " border: %1px solid %2; }")
                      .arg(focused ? 2 : 1)
                      .arg(focused ? AppColors::color(AppColors::kNavy).name() : QStringLiteral("#D5DAE0")));
}

} // namespace kiru

#include "moc_header_search_bar.cpp"
