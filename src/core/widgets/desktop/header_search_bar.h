#pragma once

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include "core/widgets/desktop/header_search_dropdown.h"

class QLineEdit;
class QToolButton;

namespace kiru {

class CircularProgress;
class SuggestionFetcher;

// The search box of the wide header's brand bar. While the user types it
// suggests books, authors and more in a panel under the box; choosing one
// opens its page. Submitting (Enter, the search button or the panel's last
// row) opens the book list searched by the trimmed text; an empty text goes
// nowhere.
class HeaderSearchBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 620;
    static constexpr int kHeight = 42;
    static constexpr int kDebounceMs = 260;
    static constexpr int kHideAfterBlurMs = 140;

    explicit HeaderSearchBar(QWidget *parent = nullptr);
    ~HeaderSearchBar() override;

    QLineEdit *field() const { return m_field; }
    void submit(const QString &text);

    bool isLoading() const;
    const QList<SearchSuggestionEntity> &suggestions() const;
    // The panel of suggestions, once it has been shown.
    HeaderSearchDropdown *dropdown() const { return m_dropdown; }
    bool isDropdownShown() const;

    // "/books?search=<text as a URI query component>"
    static QString bookSearchLocation(const QString &trimmedText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSettled();
    void openSuggestion(const SearchSuggestionEntity &suggestion);
    void setDropdownShown(bool shown);
    void syncLook();
    bool hasFocusWithin() const;
    void onFocusChanged(QWidget *old, QWidget *now);

    QLineEdit *m_field = nullptr;
    QToolButton *m_clear = nullptr;
    CircularProgress *m_spinner = nullptr;
    SuggestionFetcher *m_fetcher = nullptr;
    QPointer<HeaderSearchDropdown> m_dropdown;
    QTimer m_blurHide;
    int m_styledFocused = -1;
};

} // namespace kiru
