/*
 * Lays out the bar at the head of a page as one row: back button, title above subtitle, then the
 * actions, on a background it paints itself. The constructor builds every part at once, with the
 * back button and subtitle hidden, so the setters just change text, style, visibility and height.
 * A click on the back button is answered by backRequested or by appBack, settled at the time of
 * the click.
 */
#include "core/widgets/kiru_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/app_navigation.h"

namespace kiru {

// The parts start without a parent; the row layout installed on the bar below takes them in and
// makes the bar their owner.
KiruAppBar::KiruAppBar(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(new QLabel(title)), m_subtitle(new QLabel), m_back(new QToolButton),
      m_actions(new QHBoxLayout)
{
    setObjectName(QStringLiteral("kiruAppBar"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_back->setObjectName(QStringLiteral("appBarBack"));
    m_back->setAccessibleName(QStringLiteral("Back"));
    m_back->setToolTip(QStringLiteral("Back"));
    m_back->setIcon(AppIcons::glyphIcon(Glyph::kArrowLeft, 18, Qt::white));
    m_back->setIconSize(QSize(18, 18));
    m_back->setFixedSize(40, 40);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->hide();
    // Asked at each click, so a handler connected long after construction still replaces appBack.
    // Any connection to the signal counts, even one that merely observes it.
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&KiruAppBar::backRequested)))
            Q_EMIT backRequested();
        else
            appBack(this);
    });

    // pageTitleLabel and pageTitleOf look the title up by this object name.
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setTextFormat(Qt::PlainText);
    // Ignored drops the text's width from the layout's minimum, so a long title cannot force the
    // page wider.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTitleStyle(playfairAppBarTitle());

    m_subtitle->setObjectName(QStringLiteral("appBarSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    applyTextStyle(m_subtitle, bodyStyle(12, QFont::Normal, Qt::white));
    m_subtitle->hide();
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    // With the matching stretch below, this centres the title alone or the two lines together.
    titles->addStretch();
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titles->addStretch();

    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(Spacing::kXs);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kSm, 0, Spacing::kMd, 0);
    row->setSpacing(Spacing::kSm);
    row->addWidget(m_back);
    row->addSpacing(Spacing::kSm);
    row->addLayout(titles, 1);
    row->addLayout(m_actions);
}

void KiruAppBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString KiruAppBar::title() const
{
    return m_title->text();
}

void KiruAppBar::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
    setFixedHeight(subtitle.isEmpty() ? kHeight : kTallHeight);
}

QString KiruAppBar::subtitle() const
{
    return m_subtitle->text();
}

void KiruAppBar::setTitleStyle(const TextStyle &style)
{
    applyTextStyle(m_title, style);
}

void KiruAppBar::setShowsBack(bool shows)
{
    m_back->setVisible(shows);
}

void KiruAppBar::addAction(QWidget *action)
{
    m_actions->addWidget(action);
}

bool KiruAppBar::hasActions() const
{
    // Counts layout items, so an action that is hidden still counts.
    return m_actions->count() > 0;
}

void KiruAppBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::color(AppColors::kNavy));
}

QPushButton *appBarCreateAction(const QString &label, std::function<void()> onTap, std::optional<char16_t> icon)
{
    auto *button = new QPushButton(label);
    button->setObjectName(QStringLiteral("appBarCreateAction"));
    button->setProperty("kiruVariant", QStringLiteral("appBar"));
    button->setIcon(AppIcons::glyphIcon(icon.value_or(Glyph::kPlus), 18, Qt::white));
    button->setIconSize(QSize(16, 16));
    button->setCursor(Qt::PointingHandCursor);
    // With the button as context, the connection ends with it. Calling an empty std::function
    // would throw, hence the check.
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return button;
}

} // namespace kiru

#include "moc_kiru_app_bar.cpp"
