/*
 * Keeps one button in step with three pieces of state: whether the form is busy, how far an upload
 * has gone and whether there is an action. setBusy, onUploadProgress and setOnPressed change their
 * part of it and then call refresh, which alone writes the text, icon, spinner and enabled state.
 * Upload figures come from the shared UploadProgress instance, so a bar that is not busy ignores
 * them. The widget paints its own ground, with a shadow strip on top that the layout margin keeps
 * clear.
 */
#include "core/widgets/forms/form_submit_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/network/upload_progress.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"

namespace kiru {

namespace {
// Used by both the layout margin and paintEvent, so the button stays below the shadow.
constexpr int kShadowHeight = 8;
// Smaller bodies go out at once: a percentage would only flicker.
constexpr qint64 kShowUploadFromBytes = qint64{256} * 1024;

// The room under the bar: the system's padding while an on-screen keyboard
// is open, else the shell's clearance above the bottom edge.
int bottomSpacer(const QWidget *bar)
{
    const ViewInsets insets = ViewInsets::of(bar);
    return shellKeyboardOpen(insets) ? insets.bottomPadding : shellFloatingNavClearance(insets);
}
} // namespace

FormSubmitBar::FormSubmitBar(const QString &label, char16_t icon, const std::optional<QString> &busyLabel,
                             std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent), m_label(label), m_busyLabel(busyLabel.value_or(QStringLiteral("Saving\u2026"))),
      m_onPressed(std::move(onPressed))
{
    // The shadow strip is partly transparent, so what lies behind the bar must be able to show
    // through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QVBoxLayout(this);
    // The top margin is 20 pixels: 8 for the shadow and 12 of white above the button.
    outer->setContentsMargins(16, kShadowHeight + 12, 16, 12 + bottomSpacer(this));

    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("submitButton"));
    m_button->setProperty("kiruVariant", QStringLiteral("primary"));
    m_button->setMinimumHeight(50);
    m_button->setCursor(Qt::PointingHandCursor);
    auto *content = new QHBoxLayout(m_button);
    content->setContentsMargins(Spacing::kMd, 0, Spacing::kMd, 0);
    content->setSpacing(Spacing::kSm);
    content->addStretch();
    m_icon = new QLabel(m_button);
    m_icon->setPixmap(AppIcons::glyphPixmap(icon, 19, Qt::white));
    m_spinner = new CircularProgress(16, 2, m_button);
    m_spinner->setColor(Qt::white);
    m_spinner->setFixedSize(m_spinner->sizeHint());
    m_text = new QLabel(m_button);
    m_text->setObjectName(QStringLiteral("submitText"));
    m_text->setTextFormat(Qt::PlainText);
    applyTextStyle(m_text, bodyStyle(TextSize::kEmphasis, QFont::Bold, Qt::white));
    for (QWidget *part :
         {static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_spinner), static_cast<QWidget *>(m_text)}) {
        // Clicks on the icon, spinner or text go to the button beneath them.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        content->addWidget(part);
    }
    content->addStretch();
    outer->addWidget(m_button);

    connect(m_button, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so the action is tested here as well as in
        // refresh.
        if (!m_busy && m_onPressed)
            m_onPressed();
    });
    connect(&UploadProgress::instance(), &UploadProgress::progressed, this, &FormSubmitBar::onUploadProgress);
    refresh();
}

void FormSubmitBar::setBusy(bool busy)
{
    m_busy = busy;
    // Dropped at the start and at the end: a new send begins without a percentage, and none is
    // left over from the last one.
    m_uploadPercent.reset();
    refresh();
}

// Example: 425000 of 1000000 bytes gives 42, as the division drops the fraction. Multiplying first
// matters, since sent / total in whole numbers would be 0. A percentage is kept only while sent is
// below total, so it stops at 99 and then gives way to the plain busy label.
void FormSubmitBar::onUploadProgress(qint64 sent, qint64 total)
{
    // Only the form that waits has an upload on its way.
    if (!m_busy || total < kShowUploadFromBytes)
        return;
    // Once the body is out, the wait is for the answer.
    m_uploadPercent = sent < total ? std::optional<int>(int(sent * 100 / total)) : std::nullopt;
    refresh();
}

void FormSubmitBar::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    // Adding or removing the action turns an idle button on or off.
    refresh();
}

QString FormSubmitBar::buttonText() const
{
    return m_text->text();
}

void FormSubmitBar::refresh()
{
    const QString label = m_busy ? m_busyLabel : m_label;
    m_text->setText(m_uploadPercent ? QStringLiteral("%1 %2%").arg(label).arg(*m_uploadPercent) : label);
    // Screen readers hear the label, not every step of the percentage.
    m_button->setAccessibleName(label);
    m_icon->setVisible(!m_busy);
    m_spinner->setVisible(m_busy);
    m_button->setEnabled(!m_busy && m_onPressed);
}

// The order counts: the hairline shares its row with the white ground and would be covered if it
// were drawn first.
void FormSubmitBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A soft shadow falls upward onto the page above the bar.
    QLinearGradient shade(0, 0, 0, kShadowHeight);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 18));
    painter.fillRect(QRect(0, 0, width(), kShadowHeight), shade);
    painter.fillRect(QRect(0, kShadowHeight, width(), height() - kShadowHeight), Qt::white);
    painter.fillRect(QRect(0, kShadowHeight, width(), 1), AppColors::color(AppColors::kHairline));
}

} // namespace kiru

#include "moc_form_submit_bar.cpp"
