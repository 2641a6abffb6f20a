#pragma once

#include <QToolButton>

namespace kiru {

// An icon button whose icon carries a red count badge ("99+" from 100),
// shown only while the count is above 0. Connect to clicked for the action.
class BadgedIconButton : public QToolButton {
    Q_OBJECT
public:
    BadgedIconButton(char16_t glyph, const QString &tooltip, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    // What the badge reads; empty when no badge shows.
    QString badgeLabel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
};

} // namespace kiru
