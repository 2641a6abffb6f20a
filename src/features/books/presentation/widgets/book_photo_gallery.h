#pragma once

#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

class QToolButton;

namespace kiru {

class BookCoverImage;

// The photos of a listing in a W × 1.4W frame: one cover at a time, turned
// with the arrow buttons, the arrow keys (wherever the focus is on the page,
// but in a text field) or a horizontal wheel, with the
// category badge (top left) and "Rare" (top right) over it, and a row of
// dots under it when there are two photos or more. Without photos it shows
// the cover placeholder alone.
class BookPhotoGallery : public QWidget {
    Q_OBJECT
public:
    BookPhotoGallery(const QStringList &photos, int bookId, const QString &category, bool isRare,
                     QWidget *parent = nullptr);

    // The frame's width for a window width: the smaller of the width less 64
    // and 260.
    static int coverWidthFor(int windowWidth);

    int currentIndex() const { return m_index; }
    int photoCount() const { return int(m_photos.size()); }
    bool showsDots() const { return m_photos.size() >= 2; }
    void showPhoto(int index);
    BookCoverImage *cover() const { return m_cover; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect frameRect() const;
    QRectF dotRect(int index, qreal currentWidth) const;
    void place();
    void nameShownPhoto();

    QStringList m_photos;
    int m_index = 0;
    int m_coverWidth = 260;
    BookCoverImage *m_cover;
    QWidget *m_categoryBadge = nullptr;
    QWidget *m_rareBadge = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QVariantAnimation m_dotMotion; // the active dot's growth, 0 to 1
    int m_previousIndex = 0;
};

} // namespace kiru
