/*
 * Draws a translucent strip with two arrow buttons around a page label and a thin fill, and turns
 * clicks into request signals. No page number is stored: a click changes nothing here until the
 * owner answers with setPage, which brings the label, the fill and the arrows' enabled state into
 * line together. The arrows report through their clicked signals, while a click on the middle is
 * picked out in mouseReleaseEvent.
 */
#include "features/pdfs/presentation/widgets/pdf_page_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

namespace {

// The button takes no focus, so a click leaves keyboard input where it was.
QToolButton *pdfPageBarArrow(char16_t glyph, const QString &name, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(44, 44);
    button->setIconSize(QSize(18, 18));
    QIcon icon;
    icon.addPixmap(AppIcons::glyphIcon(glyph, 18, Qt::white).pixmap(18, 18), QIcon::Normal);
    // Disabled arrows stay in place, faded.
    icon.addPixmap(AppIcons::glyphIcon(glyph, 18, QColor(255, 255, 255, 80)).pixmap(18, 18), QIcon::Disabled);
    button->setIcon(icon);
    return button;
}

} // namespace

PdfPageBar::PdfPageBar(QWidget *parent)
    : QWidget(parent), m_previous(pdfPageBarArrow(Glyph::kChevronLeft, QStringLiteral("pdfPreviousPage"),
                                                  QStringLiteral("Previous page"), this)),
      m_next(pdfPageBarArrow(Glyph::kChevronRight, QStringLiteral("pdfNextPage"), QStringLiteral("Next page"), this)),
      m_middle(new QWidget(this)), m_label(new QLabel(m_middle)), m_fill(new QProgressBar(m_middle))
{
    setObjectName(QStringLiteral("pdfPageBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_middle->setCursor(Qt::PointingHandCursor);
    m_middle->setToolTip(QStringLiteral("Go to page"));
    // Mouse events over the label and the fill pass through to the bar itself, where
    // mouseReleaseEvent tests them against this widget's geometry.
    m_middle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setObjectName(QStringLiteral("pdfPageLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    applyTextStyle(m_label, bodyStyle(TextSize::kSmall, QFont::DemiBold, QColor(Qt::white)));
    m_fill->setObjectName(QStringLiteral("pdfPageFill"));
    m_fill->setTextVisible(false);
    m_fill->setFixedHeight(3);
    m_fill->setStyleSheet(QStringLiteral("QProgressBar { background: rgba(255,255,255,0.2); border: none; }"
                                         "QProgressBar::chunk { background: white; }"));
    auto *middle = new QVBoxLayout(m_middle);
    middle->setContentsMargins(12, 8, 12, 8);
    middle->setSpacing(6);
    middle->addWidget(m_label);
    middle->addWidget(m_fill);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(m_previous);
    row->addWidget(m_middle, 1);
    row->addWidget(m_next);
    connect(m_previous, &QToolButton::clicked, this, &PdfPageBar::previousRequested);
    connect(m_next, &QToolButton::clicked, this, &PdfPageBar::nextRequested);
    // Starts as if no document were open: both arrows are off and the fill is empty.
    setPage(1, 0);
}

void PdfPageBar::setPage(int page, int pageCount)
{
    m_label->setText(QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
    // The maximum is at least 1 because a QProgressBar with a range of 0 to 0 shows a busy
    // animation. Page 7 of 12 fills 7 of 12 steps.
    m_fill->setRange(0, std::max(pageCount, 1));
    m_fill->setValue(pageCount < 1 ? 0 : std::clamp(page, 0, pageCount));
    // On page 12 of 12 only the previous arrow works; for page 1 of 0 neither does.
    m_previous->setEnabled(page >= 2);
    m_next->setEnabled(page < pageCount);
}

QString PdfPageBar::text() const
{
    return m_label->text();
}

void PdfPageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 170));
}

// Other releases go to the base class, which ignores them so that they can reach the parent.
void PdfPageBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_middle->geometry().contains(event->position().toPoint()))
        Q_EMIT jumpRequested();
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace kiru

#include "moc_pdf_page_bar.cpp"
