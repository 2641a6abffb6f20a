#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

#include "core/lookups/search_suggestion_entity.h"

class QScrollArea;
class QVBoxLayout;

namespace kiru {

// The panel of suggestions under the header's search box. It lives on the
// window, above the page, and follows the box it is anchored to.
class HeaderSearchDropdown : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 620;
    static constexpr int kGap = 4;
    static constexpr int kMaxHeight = 360;

    explicit HeaderSearchDropdown(QWidget *anchor);

    // One row per suggestion, then the "See all" row for `typedText`.
    void setSuggestions(const QList<SearchSuggestionEntity> &suggestions, const QString &typedText);
    // Only the "See all" row follows the box's text (every keystroke); the
    // suggestions wait for the next answer.
    void setTypedText(const QString &typedText);
    // The rows, suggestions first, the "See all" row last.
    QList<QWidget *> rows() const;
    // Shows the panel under the anchor, or hides it.
    void showUnderAnchor(bool show);

Q_SIGNALS:
    void suggestionChosen(const SearchSuggestionEntity &suggestion);
    void seeAllChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_anchor;
    QScrollArea *m_list = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QPointer<QWidget> m_seeAll;
};

// The text of the last row: "See all results for “…”" or, with nothing
// typed, "See all book catalog results".
QString headerSeeAllText(const QString &typedText);

} // namespace kiru
