#pragma once

#include <QColor>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace kiru {

// The small views of the book detail page.

// A rounded label (radius 6) with bold one-line text, cut with an ellipsis:
// the category over a photo, "Rare", a tile's category.
class CategoryBadge : public QLabel {
    Q_OBJECT
public:
    CategoryBadge(const QString &text, const QColor &face, const QColor &textColor, bool compact,
                  QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
    QColor m_textColor;
    bool m_compact;
};

// One fact of a listing: a 14-point icon and the text in a rounded chip;
// the accent chip has a faint navy face and border.
class MetaChip : public QWidget {
    Q_OBJECT
public:
    MetaChip(char16_t glyph, const QString &text, bool accent, QWidget *parent = nullptr);
    QString text() const { return m_text->text(); }
    bool isAccent() const { return m_accent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
    bool m_accent;
};

// A small green-tinted label with bold green text ("Phone verified").
class VerifyBadge : public QLabel {
    Q_OBJECT
public:
    explicit VerifyBadge(const QString &text, QWidget *parent = nullptr);
};

// A coloured rounded button 44 high with a white 20-point icon; its label is
// the tooltip and the accessible name.
class SellerIconAction : public QToolButton {
    Q_OBJECT
public:
    SellerIconAction(char16_t glyph, const QString &label, const QColor &color, std::function<void()> action,
                     QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t m_glyph;
    QColor m_color;
};

} // namespace kiru
