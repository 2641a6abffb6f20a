#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace kiru {

// The label of a count badge: "" below 1 (no badge), the number up to 99,
// "99+" from 100.
QString countBadgeLabel(int count);

// A count pill: at least `size` by `size`, fully rounded, the label centred
// in white at 0.62 × size, extra-bold. The pill is centred on `centre`.
struct CountPill {
    QString label;
    qreal size = 18;
    QColor fill;
    QColor text = Qt::white;
    QColor border; // invalid for none
    qreal borderWidth = 0;

    QSizeF pillSize() const;
    void paint(QPainter &painter, const QPointF &centre) const;
};

// The red count badge with a white border (notifications, messages).
class UnreadCountBadge : public QWidget {
    Q_OBJECT
public:
    explicit UnreadCountBadge(int count = 0, qreal size = 18, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    // What the badge reads; empty when it shows nothing.
    QString label() const { return countBadgeLabel(m_count); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CountPill pill() const;

    int m_count;
    qreal m_size;
};

} // namespace kiru
