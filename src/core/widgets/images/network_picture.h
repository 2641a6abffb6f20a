#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/widgets/frame_ticker.h"
#include "core/widgets/images/image_painting.h"
#include "core/widgets/images/remote_image.h"

namespace kiru {

// The common part of the views that show a picture of the web service: the
// media path is resolved, loaded through the shared cache under its key,
// decoded at the size the view shows it, and repainted when it arrives. A
// path that resolves to nothing makes no request. When the view changes
// size the picture is asked for again at the new size (shortly after the
// last change, the old one scaled meanwhile).
class NetworkPicture : public QWidget {
    Q_OBJECT
public:
    explicit NetworkPicture(QWidget *parent = nullptr);

    // A media path or address as the web service sent it.
    void setPath(const QString &path);
    QString path() const { return m_path; }
    // The absolute address, or empty when the path gives none.
    QString resolvedUrl() const { return m_picture.url(); }
    RemoteImage::Status status() const { return m_picture.status(); }
    // The box in device pixels the picture was last asked for (empty before
    // the first request).
    QSize requestedBox() const { return m_picture.box(); }
    QSize imageSize() const { return m_picture.image().size(); }

protected:
    const QImage &image() const { return m_picture.image(); }
    // A view laid over the whole picture (a fallback, a child); the picture
    // takes it, and the subclass shows or hides it in pictureChanged.
    void setOverlayView(QWidget *view);
    QWidget *overlayView() const { return m_overlay; }
    // Draws the loaded picture into a box.
    void paintPicture(QPainter &painter, const QRectF &box, ImageFit fit);
    // Views that show a spinner while loading turn this on.
    void setAnimatesWhileLoading(bool on);
    virtual void pictureChanged() {}
    // What one frame of the loading animation changes: the whole view
    // unless the view draws its spinner in a smaller part of it.
    virtual QRect loadingFrameRect() const { return rect(); }
    // Where the picture stands in a view of this size, and how it fills that
    // box: the size it is decoded at. The whole view by default.
    virtual QSizeF pictureBoxSize(QSize viewSize) const { return viewSize; }
    virtual ImageFit pictureFit() const { return ImageFit::cover; }
    // Asks again when what the two above answer changed.
    void pictureBoxChanged();

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateAnimation();
    // Whether the view has been laid out or sized (else its size hint
    // stands for its box).
    bool hasOwnSize() const;
    QSize targetBox() const;
    void request();

    QString m_path;
    RemoteImage m_picture;
    FittedPixmap m_fitted;
    FrameSubscription m_frames;
    QTimer m_resized;
    bool m_animatesWhileLoading = false;
    bool m_requestQueued = false;
    QPointer<QWidget> m_overlay;
};

} // namespace kiru
