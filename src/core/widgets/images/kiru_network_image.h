#pragma once

#include <optional>

#include "core/widgets/images/network_picture.h"

namespace kiru {

// Any picture of a media path: a hairline-grey box while it loads, the
// picture in its fit once loaded (clipped to rounded corners when a radius is
// given), and the fallback when there is no address or loading fails.
class KiruNetworkImage : public NetworkPicture {
    Q_OBJECT
public:
    explicit KiruNetworkImage(QWidget *parent = nullptr);

    void setUrl(const QString &path) { setPath(path); }
    // Fixes the width and/or height of the image and its placeholders.
    void setImageSize(std::optional<int> width, std::optional<int> height);
    void setFit(ImageFit fit);
    void setBorderRadius(std::optional<qreal> radius);
    // A view shown instead of the built-in fallback (the widget takes it).
    void setFallback(QWidget *fallback) { setOverlayView(fallback); }

    // True while the fallback (given or built-in) is what the view shows.
    bool showsFallback() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pictureChanged() override;
    ImageFit pictureFit() const override { return m_fit; }

private:
    std::optional<int> m_width, m_height;
    ImageFit m_fit = ImageFit::cover;
    std::optional<qreal> m_radius;
};

} // namespace kiru
