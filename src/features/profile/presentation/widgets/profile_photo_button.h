#pragma once

#include <QAbstractButton>
#include <QImage>

class QLabel;

namespace kiru {

class KiruNetworkAvatar;

// The round photo of the profile form (radius 52) with a pencil badge at its
// lower right. It shows, by preference, a newly picked photo from this
// computer, else the photo at an address, else the initial of the name.
class ProfilePhotoButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ProfilePhotoButton(QWidget *parent = nullptr);

    void show(const QString &localFile, const QString &address, const QString &fullName);
    bool showsLocalFile() const { return !m_local.isNull(); }
    QString initialText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChildren();

    // The picked photo, already scaled to cover the circle.
    QImage m_local;
    QString m_localFile;
    KiruNetworkAvatar *m_avatar;
    QLabel *m_initial;
    QLabel *m_badge;
};

} // namespace kiru
