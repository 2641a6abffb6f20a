/*
 * Shows the chosen pictures as a row of tiles and keeps the list of their paths. The tiles are
 * derived from m_paths: addPictures() and removeAt() replace that list, then rebuild() recreates
 * the whole row and publish() hands the new list to the form. setInitialPaths() rebuilds without
 * publishing, because its list comes from the caller. A pointer to a tile is therefore good only
 * until the next rebuild.
 */
#include "core/widgets/forms/cover_image_picker.h"

#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/platform/image_picker.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/layout_rows.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/images/image_painting.h"

namespace kiru {

namespace {

// Integer arithmetic: 72 * 7 / 5 is 504 / 5, which gives 100.
constexpr int kTileHeight = CoverImagePicker::kTileWidth * 7 / 5;
constexpr int kOverlap = 8; // how far the remove button reaches past the corner
constexpr qreal kRadius = 8;

// The small dark label in a tile's lower left corner ("Cover", "Catalog").
QLabel *cornerTag(const QString &text, QWidget *parent)
{
    auto *tag = new QLabel(text, parent);
    tag->setObjectName(QStringLiteral("cornerTag"));
    tag->setTextFormat(Qt::PlainText);
    tag->setStyleSheet(QStringLiteral("QLabel#cornerTag { background: rgba(0, 0, 0, 160); color: white;"
                                      " border-radius: 4px; padding: 1px 5px; }"));
    tag->setFont(bodyStyle(10, QFont::Bold, Qt::white).font());
    tag->adjustSize();
    // Needs the size that adjustSize() has just set. The picture begins kOverlap below the tile's
    // top, so a tag 16 high goes to y = 8 + 100 - 16 - 5 = 87 and ends 5 above the picture's lower
    // edge.
    tag->move(5, kOverlap + kTileHeight - tag->height() - 5);
    return tag;
}

// A thumbnail of a local picture, cropped to fill the tile; a grey box with
// a broken-picture mark when the file cannot be read.
class PictureTile : public QWidget {
public:
    PictureTile(const QString &path, bool isCover, QWidget *parent) : QWidget(parent), m_path(path)
    {
        setObjectName(QStringLiteral("pictureTile"));
        // The tile is 80 by 108 around a picture of 72 by 100; the spare strip at the top and
        // right is where the remove button sticks out.
        setFixedSize(CoverImagePicker::kTileWidth + kOverlap, kTileHeight + kOverlap);
        const qreal ratio = devicePixelRatioF();
        QImageReader reader(path);
        // Applies the orientation stored in the file, so a photo taken sideways appears upright.
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        if (full.isValid()) {
            // Decode no larger than the tile needs: big photos stay cheap.
            const QSize box(qCeil(CoverImagePicker::kTileWidth * ratio), qCeil(kTileHeight * ratio));
            // Expanding makes the scaled picture cover the box, not fit inside it: at ratio 1 a
            // 4000 by 3000 photo is decoded at 133 by 100 for a box of 72 by 100. When the size is
            // not known beforehand, the picture is read unscaled.
            reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatioByExpanding));
        }
        // A failed read gives a null image, which isBroken() reports and paintEvent() draws as the
        // grey box.
        m_image = reader.read();
        if (isCover)
            cornerTag(QStringLiteral("Cover"), this);
    }

    bool isBroken() const { return m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF box(0, kOverlap, CoverImagePicker::kTileWidth, kTileHeight);
        QPainterPath clip;
        clip.addRoundedRect(box, kRadius, kRadius);
        painter.setClipPath(clip);
        if (m_image.isNull()) {
            painter.fillRect(box, AppColors::color(AppColors::kHairline));
            const qreal mark = 26;
            AppIcons::paintShape(painter, QRectF(box.center().x() - mark / 2, box.center().y() - mark / 2, mark, mark),
                                 AppIcons::Shape::brokenImage, AppColors::color(AppColors::kGrey));
            return;
        }
        m_fitted.paint(painter, box, m_image, ImageFit::cover);
    }

private:
    QString m_path;
    QImage m_image;
    FittedPixmap m_fitted;
};

QToolButton *removeButton(QWidget *tile)
{
    auto *button = new QToolButton(tile);
    button->setObjectName(QStringLiteral("removePicture"));
    button->setAccessibleName(QStringLiteral("Remove"));
    button->setToolTip(QStringLiteral("Remove"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(22, 22);
    button->setIcon(AppIcons::glyphIcon(Glyph::kClose, 11, Qt::white));
    button->setStyleSheet(QStringLiteral("QToolButton#removePicture { background: %1; border: 2px solid white;"
                                         " border-radius: 11px; padding: 0; }")
                              .arg(AppColors::color(AppColors::kNavy).name()));
    // Sits in the tile's top right corner: x = 80 - 22 = 58, so it ends at 80, which is 8 past the
    // picture's right edge.
    button->move(tile->width() - button->width(), 0);
    return button;
}

} // namespace

// The initialisers read one another and rely on the declaration order in the class: m_options,
// then m_initial, then m_paths.
CoverImagePicker::CoverImagePicker(CoverImagePickerOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_initial(m_options.initialPaths), m_paths(m_initial)
{
    setObjectName(QStringLiteral("coverImagePicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kXs);
    auto *label = new QLabel(m_options.label, this);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    column->addWidget(label);
    auto *help = new QLabel(m_options.help, this);
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    applyTextStyle(help, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
    column->addWidget(help);
    column->addSpacing(6);

    auto *tiles = new QWidget(this);
    // Each tile already carries kOverlap of empty space, so a spacing of 10 - 8 = 2 leaves 10
    // between the pictures themselves.
    m_tiles = new FlowLayout(tiles, 10 - kOverlap, 10 - kOverlap);
    m_tiles->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tiles);
    column->addStretch();
    rebuild();
}

void CoverImagePicker::setInitialPaths(const QStringList &paths)
{
    // Compares storage, not contents: an equal list that was built separately counts as a new one
    // and replaces the user's changes. m_initial keeps its storage alive, so the comparison stays
    // meaningful.
    if (paths.isSharedWith(m_initial))
        return;
    m_initial = paths;
    m_paths = QStringList(paths.cbegin(), paths.cend());
    rebuild();
}

bool CoverImagePicker::showsAddTile() const
{
    return m_addTile != nullptr;
}

bool CoverImagePicker::showsCatalogCover() const
{
    return m_catalogTile != nullptr;
}

QList<QWidget *> CoverImagePicker::pictureTiles() const
{
    QList<QWidget *> tiles;
    for (int i = 0; i < m_tiles->count(); ++i) {
        // The object name tells the picture tiles from the catalogue cover and the "Add" slot,
        // which share this layout.
        if (QWidget *tile = m_tiles->itemAt(i)->widget(); tile && tile->objectName() == QLatin1String("pictureTile"))
            tiles.append(tile);
    }
    return tiles;
}

QCoro::Task<> CoverImagePicker::addPictures()
{
    const int room = m_options.maxImages - int(m_paths.size());
    // A full list or a picker that is already open ends the call without a change.
    if (room <= 0 || m_picking)
        co_return;
    // This local copy keeps the picker alive during the wait, even if the widget and its options
    // are destroyed.
    std::shared_ptr<ImagePicker> picker = m_options.picker;
    if (!picker)
        picker = appServices().get<ImagePicker>();

    const QPointer<CoverImagePicker> self(this);
    // Set before the first wait, so a second tap on "Add" does nothing until the running pick has
    // ended.
    m_picking = true;
    QStringList picked;
    const ImagePickOptions pickOptions{kQuality, std::nullopt};
    try {
        // With space for one more picture the single pick is asked for, as when two of three are
        // chosen; otherwise the user may take several at once.
        if (room == 1 || m_options.maxImages == 1) {
            const std::optional<QString> one = co_await picker->pickImage(pickOptions);
            if (one)
                picked.append(*one);
        } else {
            picked = co_await picker->pickMultiImage(pickOptions);
        }
    } catch (...) {
        // A failure is treated like an empty pick. Execution goes on below, so m_picking is reset
        // and "Add" works again.
        logSwallowed(lcUi, "could not pick cover pictures");
        picked.clear();
    }
    if (!self)
        co_return;
    m_picking = false;
    // The room may have grown or shrunk while the dialog was open.
    const qsizetype stillFree = m_options.maxImages - m_paths.size();
    if (picked.isEmpty() || stillFree <= 0)
        co_return;
    QStringList next = m_paths;
    // Surplus pictures are dropped from the end: with a limit of 5, three chosen and four picked,
    // the first two are added.
    next.append(picked.mid(0, stillFree));
    m_paths = next;
    rebuild();
    publish();
}

void CoverImagePicker::removeAt(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    QStringList next = m_paths;
    next.removeAt(index);
    m_paths = next;
    rebuild();
    publish();
}

void CoverImagePicker::publish()
{
    // Only a list with a picture in it ends a refusal; removing the last picture leaves the
    // message standing.
    if (!m_paths.isEmpty())
        clearFieldRefusal(this);
    // The callback receives its own copy, which stays intact if the form reacts by calling
    // setInitialPaths() and so replaces m_paths.
    if (m_options.onChanged)
        m_options.onChanged(QStringList(m_paths));
}

void CoverImagePicker::rebuild()
{
    // The control that took the focus for the picker goes with the tiles.
    setFocusProxy(nullptr);
    clearLayout(m_tiles);
    // Both pointers refer to tiles of the old row and must be cleared here, because
    // showsCatalogCover() and showsAddTile() only test them for null.
    m_catalogTile = nullptr;
    m_addTile = nullptr;
    QWidget *host = m_tiles->parentWidget();

    // The catalogue cover stands in only while nothing is chosen, so it returns when the last
    // picture is removed. It is not part of m_paths and takes no space from maxImages.
    if (m_paths.isEmpty() && !m_options.catalogCoverUrl.trimmed().isEmpty()) {
        auto *tile = new QWidget(host);
        tile->setObjectName(QStringLiteral("catalogTile"));
        tile->setFixedSize(kTileWidth + kOverlap, kTileHeight + kOverlap);
        auto *cover = new BookCoverImage(tile);
        cover->setCoverWidth(kTileWidth);
        cover->setRadius(kRadius);
        cover->setPlaceholderSize(28);
        cover->setUrl(m_options.catalogCoverUrl.trimmed());
        cover->setGeometry(0, kOverlap, kTileWidth, kTileHeight);
        cornerTag(QStringLiteral("Catalog"), tile);
        m_tiles->addWidget(tile);
        m_catalogTile = tile;
    }

    for (int i = 0; i < m_paths.size(); ++i) {
        auto *tile = new PictureTile(m_paths[i], i == 0, host);
        QToolButton *remove = removeButton(tile);
        // The captured index stays right because each change of m_paths recreates the tiles and
        // their connections.
        connect(remove, &QToolButton::clicked, this, [this, i] { removeAt(i); });
        m_tiles->addWidget(tile);
    }

    if (m_paths.size() < m_options.maxImages) {
        auto *slot = new QWidget(host);
        // Same size and offset as a picture tile, so the "Add" frame lines up with the pictures
        // beside it.
        slot->setFixedSize(kTileWidth + kOverlap, kTileHeight + kOverlap);
        auto *add = new TileButton(slot);
        add->setObjectName(QStringLiteral("addPicture"));
        add->setAccessibleName(QStringLiteral("Add"));
        add->setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white, kRadius);
        add->setGeometry(0, kOverlap, kTileWidth, kTileHeight);
        auto *inner = new QVBoxLayout(add);
        inner->setAlignment(Qt::AlignCenter);
        inner->setSpacing(Spacing::kXs);
        auto *icon = new QLabel(add);
        icon->setPixmap(AppIcons::glyphPixmap(Glyph::kPicture, 22, AppColors::color(AppColors::kNavy)));
        icon->setAlignment(Qt::AlignCenter);
        inner->addWidget(icon);
        auto *word = new QLabel(QStringLiteral("Add"), add);
        word->setTextFormat(Qt::PlainText);
        word->setAlignment(Qt::AlignCenter);
        applyTextStyle(word, bodyStyle(TextSize::kCaption, QFont::DemiBold, AppColors::color(AppColors::kNavy)));
        inner->addWidget(word);
        // The returned task is dropped; the coroutine carries on by itself and delivers its result
        // through m_paths and publish().
        connect(add, &TileButton::clicked, this, [this] { addPictures(); });
        m_tiles->addWidget(slot);
        m_addTile = add;
    }
    showLaidOutWidgets(m_tiles);
    // Focusing the picker (a refusal of a missing cover) goes to its first
    // control: the "Add" tile, or the first picture's remove button.
    if (QWidget *first = m_addTile ? m_addTile : host->findChild<QToolButton *>(QStringLiteral("removePicture")))
        setFocusProxy(first);
}

} // namespace kiru

#include "moc_cover_image_picker.cpp"
