#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace kiru {

// Marks `item`, a row or card of a list's content, as the one of the item
// that `key` names (its id), so the list loaded again finds it (ListPlace).
// Cards a grid recycles are marked again when they are bound.
void markListItem(QWidget *item, const QString &key);

// Where the user is in a list's content, kept across the content being
// built again (the list read again after an action on one of its cards):
// how far it was scrolled and what had the focus. The item that had it
// (markListItem) keeps its place on screen and gets the focus back, on the
// same control when the new item has it, else on the item; an item that
// left the list gives it to the item now nearest its place. Without a
// marked item, the control at the focused one's place gets it once it
// shows.
//
// Taken from the view on show before it is swapped; the focus rests on
// `holder`, a part of the page that stays, meanwhile (left to Qt it would
// go to the window's next control as the old view hides). Given to the new
// view once it stands where the old one was (StatusBody does both).
class ListPlace {
public:
    ListPlace() = default;
    static ListPlace take(QWidget *view, QWidget *holder);

    bool holdsFocus() const { return m_holdsFocus; }
    void restoreIn(QWidget *view) const;

private:
    QWidget *controlIn(QWidget *item) const;
    void keepPlaceOf(QWidget *item, QWidget *view) const;
    bool focusItemIn(QWidget *view) const;

    QPointer<QWidget> m_view;
    QPointer<QWidget> m_holder;
    int m_scrolled = 0;
    bool m_holdsFocus = false;
    QString m_itemKey;
    // The focused control of the item, told by what stays when the item is
    // built again.
    QString m_controlName;
    QString m_controlText;
    QRect m_itemBox; // in the view
    QPoint m_place;  // the focused control's centre, in the view
};

} // namespace kiru
