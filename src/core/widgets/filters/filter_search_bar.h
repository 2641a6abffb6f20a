#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kiru {

// The search box of a list page with the filter button at its right end. The
// button is navy and carries an amber count badge while the filter is
// active; its tooltip names the number of active criteria.
class FilterSearchBar : public QWidget {
    Q_OBJECT
public:
    explicit FilterSearchBar(QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QToolButton *filterButton() const { return m_button; }
    void setHint(const QString &hint);
    void setFilterState(bool active, int activeCount);
    // What the badge reads; empty when it is hidden.
    QString badgeText() const;

Q_SIGNALS:
    void textChanged(const QString &text);
    void submitted(const QString &text);
    void filterPressed();

private:
    QLineEdit *m_field;
    QToolButton *m_button;
    bool m_active = false;
    int m_count = 0;
};

} // namespace kiru
