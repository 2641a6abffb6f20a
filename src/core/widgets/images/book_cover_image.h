#pragma once

#include <QColor>
#include <optional>

#include "core/theme/app_colors.h"
#include "core/widgets/images/network_picture.h"

namespace kiru {

// A book cover in a portrait frame of 5:7. With a width the frame is that
// wide and 7/5 of it high; without one it takes the size its layout gives it
// (keeping 5:7 when only the width is set), or 0.55 of the window's width
// when nothing bounds it. While loading: the background with a spinner;
// without a picture: the background with the solid book icon.
class BookCoverImage : public NetworkPicture {
    Q_OBJECT
public:
    explicit BookCoverImage(QWidget *parent = nullptr);

    void setUrl(const QString &path) { setPath(path); }
    void setCoverWidth(std::optional<int> width);
    void setRadius(qreal radius);
    void setBackground(const QColor &color);
    void setPlaceholderSize(qreal size);
    // Tag of a shared-element transition between two pages with this cover.
    void setHeroTag(const QString &tag) { m_heroTag = tag; }
    QString heroTag() const { return m_heroTag; }

    bool showsPlaceholder() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return !m_width; }
    int heightForWidth(int width) const override;

    // The frame of a cover of a given width: width by width × 7 / 5.
    static QSize frameFor(int width) { return QSize(width, qRound(width * 7.0 / 5.0)); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<int> m_width;
    qreal m_radius = 0;
    QColor m_background = AppColors::color(AppColors::kCoverBackground);
    qreal m_placeholderSize = 48;
    QString m_heroTag;
};

} // namespace kiru
