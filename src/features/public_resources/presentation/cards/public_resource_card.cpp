/*
 * Shows a resource as a clickable card with a picture box above two labels. The constructor builds
 * the widgets once, and `setResource` fills them, both the first time and whenever the card is
 * reused. The picture box stacks an image and a veil by hand, and the veil also paints the badge
 * and the rounded corners. Mouse and keyboard both end in `open`, which uses the resource stored
 * last.
 */
#include "features/public_resources/presentation/cards/public_resource_card.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/images/kiru_network_image.h"
#include "core/widgets/kit_accessibility.h"
#include "features/public_resources/presentation/cards/resource_label.h"
#include "features/public_resources/presentation/cards/resource_play_badge.h"

namespace kiru {

namespace {

// The first byte is the alpha: 0x66 is 102 of 255, so black at 40 percent.
constexpr QRgb kResourceVeil = 0x66000000;
constexpr int kResourceCardPadding = 14;

// The 16:9 picture box of a card: the thumbnail, the veil and the play
// badge over it, and the card's rounded top corners cut out of both.
class ResourceThumbnailBox : public QWidget {
public:
    explicit ResourceThumbnailBox(QWidget *parent) : QWidget(parent)
    {
        // The box takes the width it gets and derives its height from it, so the layout has to be
        // told that the two are linked.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        image = new KiruNetworkImage(this);
        image->setObjectName(QStringLiteral("publicResourceThumbnail"));
        image->setFit(ImageFit::cover);
        auto *fallback = new QWidget;
        fallback->setObjectName(QStringLiteral("publicResourceThumbnailFallback"));
        image->setFallback(fallback);
        // The fallback is a plain widget with no painting of its own; `eventFilter` draws it from
        // here.
        fallback->installEventFilter(this);
        // Created after the image, so that it lies above it.
        veil = new ResourceVeil(this);
    }

    bool hasHeightForWidth() const override { return true; }
    // Multiplies before dividing, since 9 / 16 alone is 0 in integers. A width of 320 gives 180,
    // and 325 gives 182, rounded down.
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {320, 180}; }

    KiruNetworkImage *image;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // No layout manages these two children, so each resize must give both the full area.
        // Without it the veil would no longer cover the picture.
        image->setGeometry(rect());
        veil->setGeometry(rect());
        veil->raise();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The failed picture's box: dark blue with a white video icon.
        if (event->type() == QEvent::Paint) {
            auto *box = static_cast<QWidget *>(watched);
            QPainter painter(box);
            painter.fillRect(box->rect(), AppColors::color(AppColors::kNavy));
            const QRectF icon(box->width() / 2.0 - 20, box->height() / 2.0 - 20, 40, 40);
            AppIcons::paintGlyph(painter, icon, Glyph::kCamera, Qt::white);
            // Ends the paint event here, so the watched widget does not paint after the filter
            // has. Other events take the normal path below.
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    class ResourceVeil : public QWidget {
    public:
        // Mouse events go to what lies beneath the veil, so it does not take the card's clicks.
        explicit ResourceVeil(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillRect(rect(), QColor::fromRgba(kResourceVeil));
            paintResourcePlayBadge(painter, QRectF(rect()).center(), true);
            // Cut the card's rounded corners out of the square picture.
            static const qreal radius = AppTheme::light().card.radius;
            QPainterPath outside;
            outside.addRect(QRectF(rect()));
            QPainterPath inside;
            // The shape reaches one radius below the box, which leaves its lower curves outside
            // and rounds just the top corners. With a radius of 12 and a height of 180 it is 192
            // high, and the lower curves begin at 180.
            inside.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
            // The corners are painted over, not made transparent, so they blend in only where the
            // card lies on the page background colour.
            painter.fillPath(outside.subtracted(inside), AppColors::color(AppColors::kPageBackground));
        }
    };
    ResourceVeil *veil;
};

} // namespace

PublicResourceCard::PublicResourceCard(const PublicResource &resource, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("publicResourceCard"));
    setProperty("kiruRole", QStringLiteral("card"));
    setCursor(Qt::PointingHandCursor);
    // Lets the card take focus by Tab as well as by click; `keyPressEvent` depends on it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleRole(this, QAccessible::Button);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *box = new ResourceThumbnailBox(this);
    // The box is kept for hiding the whole picture area, the image inside it for changing the
    // address.
    m_picture = box;
    m_image = box->image;
    outer->addWidget(box);
    auto *text = new QVBoxLayout;
    text->setContentsMargins(kResourceCardPadding, kResourceCardPadding, kResourceCardPadding, kResourceCardPadding);
    text->setSpacing(5);
    m_title = resourceLabel(QString(), playfairTitle(17), QStringLiteral("publicResourceCardTitle"), this);
    m_source = resourceLabel(QString(), openSansBody(), QStringLiteral("publicResourceCardSource"), this);
    text->addWidget(m_title);
    text->addWidget(m_source);
    outer->addLayout(text);
    // Comes last, because it writes to the image and the labels created above.
    setResource(resource);
}

// Sets every visible part, empty values included, so that nothing of the previous resource remains
// in a reused card.
void PublicResourceCard::setResource(const PublicResource &resource)
{
    m_resource = resource;
    const bool hasThumbnail = !resource.thumbnailUrl.isEmpty();
    m_picture->setVisible(hasThumbnail);
    m_image->setUrl(hasThumbnail ? resource.thumbnailUrl : QString());
    m_title->setText(resource.title);
    const QString source = resource.sourceLabel();
    m_source->setText(source);
    // A hidden label takes no room in the layout, so a resource without a source leaves no gap
    // under the title.
    m_source->setVisible(!source.isEmpty());
    setAccessibleName(resource.title);
}

void PublicResourceCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Opens on release and only inside the card, so dragging the pointer off before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QFrame::mouseReleaseEvent(event);
}

void PublicResourceCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        // Returns without the base class, so a key that opened the card is not passed on to the
        // parent.
        return;
    }
    QFrame::keyPressEvent(event);
}

void PublicResourceCard::open()
{
    appPush(this, QStringLiteral("/resources/") + QString::number(m_resource.resourceId));
}

} // namespace kiru

#include "moc_public_resource_card.cpp"
