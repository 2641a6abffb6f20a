#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QStaticText>
#include <functional>
#include <optional>

#include "core/widgets/brand/verified_name.h"
#include "core/widgets/images/network_picture.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/text_lines.h"

namespace kiru {

// What one card shows; every field comes from the page.
struct CatalogCardData {
    QString title;
    std::optional<QString> subtitle;     // footer name (author, seller, buyer, narrator)
    std::optional<QString> meta;         // short text at the footer's right (a city, a year)
    std::optional<QString> imageUrl;     // cover path or address
    std::optional<QString> badge;        // label in the cover's top left corner
    std::optional<QString> price;        // already formatted
    std::optional<QString> verifiedKind; // of the footer name: "author" or "bookstore"
    std::optional<QColor> borderColor;
    std::optional<QColor> badgeColor;
    std::optional<QColor> badgeTextColor;
    // A second label in the cover's top right corner (a PDF's "Free" or
    // "Premium"), in its own colours.
    std::optional<QString> cornerBadge;
    std::optional<QColor> cornerBadgeColor;
    std::optional<QColor> cornerBadgeTextColor;
};

// The card of anything with a cover in the grids: a 5:7 cover with an
// optional badge and the title and price written over its bottom, a footer
// with a name (and its verification mark) and a short meta text, and
// optional action buttons under it. The cover and the footer react to clicks
// when a tap action is set; the actions act on their own. Painted in one
// pass so grids of hundreds of cards stay smooth; cards can be rebound to
// other data (grids recycle them while scrolling).
class CatalogBookCard : public NetworkPicture, public AccessibleFace {
    Q_OBJECT
public:
    explicit CatalogBookCard(QWidget *parent = nullptr);

    void setData(const CatalogCardData &data);
    const CatalogCardData &data() const { return m_data; }
    // The tap action; an empty one makes the card inert.
    void setOnTap(std::function<void()> onTap);
    bool isTappable() const { return bool(m_onTap); }
    // Buttons shown under the footer (the card takes the widget; null removes them).
    void setActions(QWidget *actions);
    QWidget *actions() const { return m_actions; }
    // A widget in place of the footer name, such as a link to the author's
    // page, which takes its own clicks and shows or hides itself; it is as
    // wide as its size hint, so the rest of the row still opens the card
    // (the card takes the widget; null removes it).
    void setFooterWidget(QWidget *widget);
    QWidget *footerWidget() const { return m_footerWidget; }

    // What the user reads: empty when the part is not shown.
    QString shownTitle() const { return m_data.title; }
    QString shownBadge() const;
    QString shownCornerBadge() const;
    QString shownPrice() const;
    QString shownMeta() const;
    QString shownSubtitle() const { return m_data.subtitle.value_or(QString()).trimmed(); }
    bool showsBookPlaceholder() const;

    // Screen readers name the card by what its cover shows (the title, the
    // price, the corner badge), whatever name a page sets, and describe it
    // by its footer and its badge.
    QStringList accessibleFaceTexts() const override;

    // The line written over the bottom of the cover in a row: the texts as
    // drawn (the title elided, the price never) and their boxes.
    struct CoverLine {
        QString title;
        QString price;
        QFont titleFont;
        QFont priceFont;
        QRectF titleBox;
        QRectF priceBox;
    };
    CoverLine coverLine(const QRectF &row) const;

    // The height the card needs at a width (cover, footer, actions).
    int naturalHeight(int width) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return naturalHeight(width); }
    QSize sizeHint() const override { return QSize(180, naturalHeight(180)); }

    static constexpr qreal kRadius = 12;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void pictureChanged() override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    QSizeF pictureBoxSize(QSize viewSize) const override
    {
        return QSizeF(viewSize.width(), viewSize.width() * 7.0 / 5.0);
    }
    QRect loadingFrameRect() const override;

private:
    qreal coverHeight() const { return width() * 7.0 / 5.0; }
    // The spinner turns in the middle of a cover on its way.
    static constexpr qreal kSpinnerDiameter = 20;
    QPointF spinnerCentre() const { return {width() / 2.0, coverHeight() / 2}; }
    qreal footerRowHeight() const;
    void placeFooterWidget();
    QRectF tapArea() const;
    void activate();
    // Paints the whole card (its children aside).
    void paintCard(QPainter &painter);
    void repaintCard();
    void paintCover(QPainter &painter, const QRectF &cover);
    void paintCoverText(QPainter &painter, const QRectF &cover);
    void paintBadge(QPainter &painter, const ShapedLine &badge, bool atRight, const std::optional<QColor> &fillColor,
                    const std::optional<QColor> &textColor);
    void paintFooter(QPainter &painter, const QRectF &footer);

    // The advances of the card's texts uncut, in their fonts: they do not
    // depend on the width, and a text that fits needs no cut (which shapes
    // the whole text) at a new width.
    struct Advances {
        qreal title = 0;
        qreal price = 0;
        qreal meta = 0;
        qreal name = 0;
    };
    Advances advances() const;
    CoverLine coverLine(const QRectF &row, const Advances &advances) const;

    // The card's texts cut and shaped for its width: shaping is most of a
    // card's paint, and a card paints several times before it settles
    // (straight, kept, again with its cover). Made on the first paint at a
    // width, dropped when the data or the fonts change. Those of the width
    // before are kept too, so a window going back (a restore after a
    // maximise) shapes nothing, and a text shown the same at the new width
    // keeps its shaping.
    struct ShapedTexts {
        int width = -1;
        CoverLine line; // its boxes from the row's top left corner
        QStaticText title;
        QStaticText price;
        ShapedLine badge;
        ShapedLine cornerBadge;
        ShapedLine meta;
        qreal nameWidth = 0; // the footer's room left for the name
        VerifiedNameText nameText;
        ShapedLine name;
    };
    const ShapedTexts &shapedTexts();
    void dropShapedTexts();
    ShapedTexts m_texts;
    ShapedTexts m_otherTexts; // at the width before
    std::optional<Advances> m_advances;

    CatalogCardData m_data;
    std::function<void()> m_onTap;
    QPointer<QWidget> m_actions;
    QPointer<QWidget> m_footerWidget;
    bool m_pressing = false;
    bool m_hovered = false;
    // The card as last painted: a scrolling grid repaints every card on
    // every frame, and copying it is far cheaper than drawing its clipped
    // cover and shadowed texts again. Dropped whenever what it shows changes
    // and while the card is hidden (a recycled spare holds none). The first
    // paint of what it shows draws straight onto the widget and only the
    // next one keeps the drawing, so cards painted once (the first screen,
    // a grid that does not move) cost no copy and no memory.
    QPixmap m_rendered;
    QSize m_paintedDirectly; // device pixels of that first paint; empty when none since the last change
};

} // namespace kiru
