/*
 * Draws the band at the top of the home page: brand, title and subtitle, three call-to-action
 * buttons and a strip of book slides over a gradient. The constructor builds the widgets once, and
 * setContent then fills them and switches between the narrow and wide arrangement. The strip holds
 * the current slide and reports changes to the indicators, while indicator clicks and the autoplay
 * timer both move the strip. A ceremony, when given, adds an overlay that covers the whole hero.
 */
#include "features/home/presentation/widgets/home_hero.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/view_clock.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/ceremony/ceremony_rain_overlay.h"
#include "features/home/presentation/widgets/home_section_parts.h"

namespace kiru {

namespace {

constexpr int kHeroSlideMs = 420;
constexpr int kHeroIndicatorTapMs = 320;
constexpr int kHeroCtaWidth = 140;
constexpr int kHeroWideColumn = 1320; // the wide hero's content, at most
constexpr int kHeroWidePadding = 48;
constexpr int kHeroWideGap = 48; // kept free at the column's end

// A call to action: amber and filled when primary, else translucent white
// with an amber border.
class HomeHeroCta : public QAbstractButton {
public:
    HomeHeroCta(const QString &label, bool primary, char16_t icon, QWidget *parent)
        : QAbstractButton(parent), m_primary(primary), m_icon(icon)
    {
        setText(label);
        setAccessibleName(label);
        setObjectName(QStringLiteral("homeHeroCta"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(42);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return QSize(kHeroCtaWidth, 42); }
    // Lets the three buttons shrink well below their hint, so the row still fits a narrow window.
    QSize minimumSizeHint() const override { return QSize(60, 42); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1-pixel border on whole pixels, which keeps it sharp
        // and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor amber = AppColors::color(AppColors::kAmber);
        QColor ink = m_primary ? AppColors::color(AppColors::kDeepNavy) : amber;
        if (m_primary) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(isDown() ? amber.darker(108) : amber);
        } else {
            painter.setPen(QPen(AppColors::withOpacity(AppColors::kAmber, 0.7), 1));
            painter.setBrush(AppColors::withOpacity(AppColors::kSurface, isDown() ? 0.2 : 0.12));
        }
        painter.drawRoundedRect(box, 10, 10);
        const QFont font = AppFonts::body(14, QFont::Bold);
        const QFontMetricsF metrics(font);
        const qreal iconSize = 17;
        // What is left for the label after 16 of padding, the icon and a gap of 6: a button 140
        // wide has a box of 139 and so room for 100.
        const qreal room = box.width() - 16 - iconSize - 6;
        const QString label = metrics.elidedText(text(), Qt::ElideRight, qMax<qreal>(0, room));
        // Icon and label are centred as one group. With a label 50 wide the total is 73, so in a
        // 140 wide button the group starts at 70 - 36.5 = 33.5.
        const qreal total = iconSize + 6 + metrics.horizontalAdvance(label);
        const qreal left = box.center().x() - total / 2;
        AppIcons::paintGlyph(painter, QRectF(left, box.center().y() - iconSize / 2, iconSize, iconSize), m_icon, ink);
        painter.setFont(font);
        painter.setPen(ink);
        // The rectangle is wider than the label by the icon and gap, so the already elided text is
        // not clipped here.
        painter.drawText(QRectF(left + iconSize + 6, box.top(), total, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         label);
    }

private:
    bool m_primary;
    char16_t m_icon;
};

QLabel *heroLabel(const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Title and subtitle come from the feed; plain text keeps any markup in them from being
    // interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    applyTextStyle(label, style);
    return label;
}

} // namespace

HomeHero::HomeHero(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeHero"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(10);
    m_brand = heroLabel(homeOpenSans(13, QFont::Bold, AppColors::color(AppColors::kAmber)), this);
    m_brand->setText(QStringLiteral("Kiru Books"));
    column->addWidget(m_brand);
    m_title = heroLabel(homePlayfair(30, AppColors::color(AppColors::kSurface)), this);
    m_title->setObjectName(QStringLiteral("homeHeroTitle"));
    column->addWidget(m_title);
    m_subtitle = heroLabel(homeOpenSans(15, QFont::Normal, AppColors::withOpacity(AppColors::kSurface, 0.85)), this);
    m_subtitle->setObjectName(QStringLiteral("homeHeroSubtitle"));
    column->addWidget(m_subtitle);
    column->addSpacing(6);
    // Stays empty until layoutCallsToAction at the end of the constructor puts the buttons in.
    m_ctaRow = new QHBoxLayout;
    struct CtaRow {
        const char *label;
        bool primary;
        char16_t icon;
        const char *route;
        bool push;
    };
    // The last field chooses the navigation: Authors is pushed with appPush, the other two use
    // appGo.
    static const CtaRow kHeroCtas[] = {{"Sellers", true, Glyph::kShoppingBag, "/books", false},
                                       {"Buyers", false, Glyph::kSearch, "/buyers", false},
                                       {"Authors", false, Glyph::kBook, "/shop-from-authors", true}};
    for (const CtaRow &row : kHeroCtas) {
        auto *cta = new HomeHeroCta(QLatin1String(row.label), row.primary, row.icon, this);
        const QString route = QLatin1String(row.route);
        const bool push = row.push;
        connect(cta, &QAbstractButton::clicked, this, [cta, route, push] {
            if (push)
                appPush(cta, route);
            else
                appGo(cta, route);
        });
        m_ctas.append(cta);
    }
    column->addLayout(m_ctaRow);
    m_strip = new HomeSlideStrip(this);
    column->addSpacing(8);
    column->addWidget(m_strip);
    m_indicators = new HomeSlideIndicators(this);
    column->addWidget(m_indicators);
    // The indicators follow the strip, not the click, so autoplay and taps update them by the same
    // path.
    connect(m_strip, &HomeSlideStrip::currentIndexChanged, m_indicators, &HomeSlideIndicators::setCurrent);
    connect(m_indicators, &HomeSlideIndicators::barClicked, this, &HomeHero::goToSlide);
    // Only created here; startAutoplay starts it once there are slides to move between.
    m_autoplay = ViewClock::current()->periodicTimer([this] { onAutoplayTick(); });
    layoutCallsToAction(false);
}

HomeHero::~HomeHero() = default;

QString HomeHero::title() const
{
    return m_title->text();
}

bool HomeHero::isAutoplaying() const
{
    return m_autoplay->isActive();
}

void HomeHero::layoutCallsToAction(bool wide)
{
    // Deleting a layout item leaves its widget alone: the buttons remain children of the hero and
    // are added again below. This also removes the trailing stretch of a wide layout.
    while (m_ctaRow->count() > 0)
        delete m_ctaRow->takeAt(0);
    m_ctaRow->setSpacing(wide ? 12 : 8);
    for (QAbstractButton *cta : std::as_const(m_ctas)) {
        if (wide) {
            cta->setFixedWidth(kHeroCtaWidth);
        } else {
            // Undoes setFixedWidth, which pins both the minimum and the maximum; otherwise the
            // buttons would stay 140 wide after a return to the narrow layout.
            cta->setMinimumWidth(0);
            cta->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        // Narrow buttons share the row equally; wide ones keep their width and the stretch after
        // them holds them at the start.
        m_ctaRow->addWidget(cta, wide ? 0 : 1);
    }
    if (wide)
        m_ctaRow->addStretch(1);
}

void HomeHero::setContent(const QString &title, const QString &subtitle, const QList<QList<BookEntity>> &slides,
                          const std::optional<CeremonyFxEntity> &ceremony, bool wide)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // Fonts, alignment and margins are redone only on the first call or when the width class
    // changes. The first call also replaces the text sizes set in the constructor.
    if (wide != m_wide || !m_contentSet) {
        m_wide = wide;
        // Wide: one column from the start, as the narrow one is centred.
        const Qt::Alignment textAlignment = wide ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignCenter;
        for (QLabel *label : {m_brand, m_title, m_subtitle})
            label->setAlignment(textAlignment);
        // Reads m_wide, so it must come after the assignment above.
        placeColumn();
        applyTextStyle(m_title, homePlayfair(wide ? 38 : 24, AppColors::color(AppColors::kSurface)));
        applyTextStyle(m_subtitle, homeOpenSans(wide ? 17 : 14, QFont::Normal,
                                                AppColors::withOpacity(AppColors::kSurface, wide ? 0.85 : 0.82)));
        layoutCallsToAction(wide);
    }
    // Must be worked out before m_slides is overwritten below, or the sizes would always match.
    const bool countChanged = slides.size() != m_slides.size() || !m_contentSet;
    if (slides != m_slides || !m_contentSet) {
        m_slides = slides;
        m_strip->setSlides(slides);
        m_indicators->setCount(int(slides.size()));
        // The strip is asked for its index after it has received the new slides, so the
        // highlighted bar matches what it shows.
        m_indicators->setCurrent(m_strip->currentIndex());
    }
    // HomePage passes no slides in the wide layout, which hides the strip and its indicators
    // there.
    m_strip->setVisible(!slides.isEmpty());
    m_indicators->setVisible(!slides.isEmpty());
    if (ceremony) {
        if (!m_ceremony) {
            m_ceremony = new CeremonyRainOverlay(this);
            m_ceremony->setObjectName(QStringLiteral("homeCeremony"));
            // The overlay covers the whole hero, so without this it would take the clicks meant
            // for the buttons and slides.
            m_ceremony->setAttribute(Qt::WA_TransparentForMouseEvents);
            // A new overlay has missed earlier resizes; later ones reach it through resizeEvent.
            m_ceremony->setGeometry(rect());
            m_ceremony->show();
        }
        m_ceremony->setImageUrl(ceremony->imageUrl);
        m_ceremony->raise();
    } else if (m_ceremony) {
        delete m_ceremony;
    }
    m_contentSet = true;
    // New slides in the same number leave the running period alone; a changed number restarts or
    // stops it.
    if (countChanged)
        startAutoplay();
}

void HomeHero::startAutoplay()
{
    // Stopping first makes a restart begin a full period, and leaves the timer off when there are
    // fewer than two slides.
    m_autoplay->stop();
    if (m_strip->count() >= 2)
        m_autoplay->start(kAutoplayMs);
}

void HomeHero::onAutoplayTick()
{
    // Nothing moves while the hero is out of sight.
    if (!m_strip->isVisible() || m_strip->count() < 2)
        return;
    // The remainder wraps the last slide to the first: with 3 slides, index 2 leads to (2 + 1) % 3
    // = 0.
    m_strip->animateTo((m_strip->currentIndex() + 1) % m_strip->count(), kHeroSlideMs,
                       QEasingCurve(QEasingCurve::InOutCubic));
}

void HomeHero::goToSlide(int index)
{
    m_strip->animateTo(index, kHeroIndicatorTapMs, QEasingCurve(QEasingCurve::OutCubic));
    // A full period on the chosen slide.
    startAutoplay();
}

void HomeHero::placeColumn()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (!m_wide) {
        column->setContentsMargins(16, 20, 16, 16);
        return;
    }
    // At most kHeroWideColumn wide and centred, with a gap kept free at its end.
    const int side = std::max(kHeroWidePadding, (width() - kHeroWideColumn) / 2);
    column->setContentsMargins(side, 56, side + kHeroWideGap, 56);
}

void HomeHero::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the wide margins depend on the width; the narrow ones are constant.
    if (m_wide)
        placeColumn();
    if (m_ceremony)
        m_ceremony->setGeometry(rect());
}

void HomeHero::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Runs corner to corner, so its angle changes with the hero's proportions.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, AppColors::color(AppColors::kDeepNavy));
    gradient.setColorAt(0.5, AppColors::color(AppColors::kNavy));
    gradient.setColorAt(1, AppColors::color(AppColors::kHeroBlue));
    painter.fillRect(rect(), gradient);
}

} // namespace kiru

#include "moc_home_hero.cpp"
