#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QLabel;

namespace kiru {

class FlowLayout;
class ImagePicker;

struct CoverImagePickerOptions {
    QStringList initialPaths{};
    // The whole new list after every addition or removal.
    std::function<void(const QStringList &)> onChanged{};
    int maxImages = 1;
    QString label{};
    QString help{};
    // The catalogue book's cover, shown until the user picks a picture.
    QString catalogCoverUrl{};
    // The picker to ask; the container's when not given.
    std::shared_ptr<ImagePicker> picker{};
};

// The pictures of a listing: a row of portrait thumbnails, the first marked
// as the cover, each with a remove button, and an "Add" tile while there is
// room. It never uploads: the form does that when it submits.
class CoverImagePicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileWidth = 72;
    static constexpr int kQuality = 85;

    explicit CoverImagePicker(CoverImagePickerOptions options, QWidget *parent = nullptr);

    // The form's list at a rebuild. The list the picker was last given (or a
    // copy of it) changes nothing, so the user's changes stay; another list
    // replaces the pictures.
    void setInitialPaths(const QStringList &paths);
    const QStringList &paths() const { return m_paths; }

    // Asks the picker for pictures as the "Add" tile does.
    QCoro::Task<> addPictures();
    void removeAt(int index);

    bool showsAddTile() const;
    bool showsCatalogCover() const;
    // The thumbnails of the chosen pictures, in order.
    QList<QWidget *> pictureTiles() const;

private:
    void rebuild();
    void publish();

    CoverImagePickerOptions m_options;
    QStringList m_initial;
    QStringList m_paths;
    FlowLayout *m_tiles = nullptr;
    QWidget *m_catalogTile = nullptr;
    QWidget *m_addTile = nullptr;
    bool m_picking = false;
};

} // namespace kiru
