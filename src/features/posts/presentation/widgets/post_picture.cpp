/*
 * Sets up a network image as a rounded, cropped post picture and hides it when its loading fails.
 */
#include "features/posts/presentation/widgets/post_picture.h"

#include <QSizePolicy>

namespace kiru {

PostPicture::PostPicture(const QString &url, QWidget *parent) : KiruNetworkImage(parent)
{
    setObjectName(QStringLiteral("postPicture"));
    setFit(ImageFit::cover);
    setBorderRadius(10);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setUrl(url);
}

void PostPicture::pictureChanged()
{
    KiruNetworkImage::pictureChanged();
    // Layouts leave hidden widgets out, so whatever stands below moves up.
    if (status() == RemoteImage::Status::failed)
        hide();
}

} // namespace kiru

#include "moc_post_picture.cpp"
