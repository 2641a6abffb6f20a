#pragma once

#include <QWidget>

namespace kiru {

class KiruNetworkImage;

// The cover of an award on deep navy: the picture filling the whole area,
// or, when the path is blank, the solid trophy in amber.
class AwardCoverImage : public QWidget {
    Q_OBJECT
public:
    explicit AwardCoverImage(QWidget *parent = nullptr);

    void setUrl(const QString &path);
    bool showsTrophy() const { return m_showsTrophy; }
    KiruNetworkImage *image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    KiruNetworkImage *m_image;
    bool m_showsTrophy = true;
};

} // namespace kiru
