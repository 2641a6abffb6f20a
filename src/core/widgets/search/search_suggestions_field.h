#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/lookups/search_suggestion_entity.h"

class QFrame;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kiru {

class LineEditTrailing;
class CircularProgress;
class SuggestionFetcher;
class TileButton;

// A page's own look for the box, replacing the default white rounded one.
struct SearchFieldDecoration {
    QString styleSheet{};      // for the QLineEdit named "searchBox"
    QString hint{};            // kept when set; the page's hint fills it otherwise
    QWidget *suffix = nullptr; // shown at the right end when nothing else is
};

struct SearchSuggestionsFieldOptions {
    QString hint{};
    // Receives the trimmed text of a search the user asks for.
    std::function<void(const QString &)> onSubmitted{};
    std::optional<SearchFieldDecoration> decoration{};
    bool showFilterButton = false;
    bool filterActive = false;
    std::function<void()> onFilter{};
    // Opens an app route; the app navigator's push when not given.
    std::function<void(const QString &)> openRoute{};
};

// A search box that suggests while the user types: after a pause in typing
// it asks the web service, and lists the suggestions under the box. Picking
// one opens what it points to; Enter or the last row ("See all results")
// hands the text to the page. Only the newest request's answer is shown.
class SearchSuggestionsField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 280;
    static constexpr int kCloseAfterBlurMs = 120;

    explicit SearchSuggestionsField(SearchSuggestionsFieldOptions options, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_box; }
    QString text() const;
    void setText(const QString &text);
    // The page's hint; a decoration's own hint still wins.
    void setHint(const QString &hint);
    void setFilterActive(bool active);

    bool isOpen() const { return m_open; }
    bool isLoading() const;
    const QList<SearchSuggestionEntity> &suggestions() const;
    // The rows of the open list (suggestions, then "See all results").
    QList<QWidget *> rows() const;
    QToolButton *filterButton() const { return m_filter; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSettled();
    void open(const SearchSuggestionEntity &suggestion);
    void submit(const QString &text);
    void setOpen(bool open);
    void rebuildList();
    void refreshTrailing();
    bool hasFocusWithin() const;
    void onFocusChanged(QWidget *old, QWidget *now);

    SearchSuggestionsFieldOptions m_options;
    QLineEdit *m_box = nullptr;
    LineEditTrailing *m_trailing = nullptr;
    CircularProgress *m_spinner = nullptr;
    QToolButton *m_filter = nullptr;
    QFrame *m_panel = nullptr;
    QScrollArea *m_list = nullptr;
    QVBoxLayout *m_rows = nullptr;
    // The list's last row, "See all results", whose text follows the box.
    QPointer<TileButton> m_seeAll;
    SuggestionFetcher *m_fetcher = nullptr;
    QTimer m_blurClose;
    bool m_open = false;
};

// The icon glyph of a suggestion's type ("author", "book", ...); the
// magnifying glass for anything else.
char16_t suggestionTypeGlyph(const QString &type);

} // namespace kiru
