#pragma once

#include "core/widgets/images/kiru_network_image.h"

namespace kiru {

// A post's picture: as wide as its column, square, cropped to fill, with
// rounded corners; it takes no room once loading has failed.
class PostPicture : public KiruNetworkImage {
    Q_OBJECT
public:
    explicit PostPicture(const QString &url, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return QSize(320, 320); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void pictureChanged() override;
};

} // namespace kiru
