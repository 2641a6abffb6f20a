#pragma once

#include <QWidget>
#include <optional>

#include "core/theme/text_style.h"
#include "core/widgets/text_lines.h"

class QPainter;

namespace kiru {

// A name on one line with its verification mark after it (4 apart). The
// name shrinks (cut with an ellipsis) before the mark is pushed out.
struct VerifiedNameText {
    QString name; // trimmed
    std::optional<QString> kind;
    TextStyle style;

    bool isEmpty() const { return name.isEmpty(); }
    bool hasMark() const;
    qreal markSize() const;
    // The width the whole row needs.
    qreal naturalWidth() const;
    // The name as it shows in a width (cut with an ellipsis).
    QString shownName(qreal width) const;
    // The same with the name's advance known beforehand: a name that fits
    // is not shaped again to be cut.
    QString shownName(qreal width, qreal nameAdvance) const;
    // Paints into a box, from the start or centred; the text is vertically
    // centred in the box.
    void paint(QPainter &painter, const QRectF &box, Qt::Alignment align = Qt::AlignLeft) const;

    // The name cut and shaped for one width, for a view that paints it
    // many times.
    ShapedLine shaped(qreal boxWidth) const;
    void paint(QPainter &painter, const QRectF &box, const ShapedLine &shaped,
               Qt::Alignment align = Qt::AlignLeft) const;
};

// The name view: nothing at all (zero size) when the trimmed name is empty.
class VerifiedName : public QWidget {
    Q_OBJECT
public:
    explicit VerifiedName(QWidget *parent = nullptr);

    void setName(const QString &name, const std::optional<QString> &kind = std::nullopt);
    void setTextStyle(const TextStyle &style);
    void setTextAlignment(Qt::Alignment align);

    QString name() const { return m_text.name; }
    bool hasMark() const { return m_text.hasMark(); }
    qreal markSize() const { return m_text.markSize(); }
    // What the user reads in the current width.
    QString shownText() const { return m_text.shownName(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void changed();

    VerifiedNameText m_text;
    Qt::Alignment m_align = Qt::AlignLeft;
};

} // namespace kiru
