/*
 * Provides the pieces that presale pages share: money text, label and value rows, and an action
 * button with a busy state. The button keeps both labels and its icon, so setBusy can switch back
 * and forth without the caller passing them again. Its spinner is a child widget outside any
 * layout, so it is placed by hand after each busy change and each resize.
 */
#include "features/presales/presentation/widgets/presale_widgets.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/selectable_text_label.h"
#include "features/wallet/domain/entities/wallet_entities.h"

namespace kiru {

namespace {
constexpr int kActionHeight = 48;
constexpr int kActionIconSize = 18;
constexpr int kSpinnerGap = 8;
} // namespace

QString presaleMoneyText(double amount)
{
    return QStringLiteral("ETB ") + walletMoneyText(amount);
}

QWidget *presaleFactRow(const QString &label, const QString &value, int labelWidth, const QString &valueName,
                        const TextStyle &valueStyle)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::kSm);
    QLabel *name =
        selectableTextLabel(label, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kGrey)),
                            valueName + QStringLiteral("Label"));
    // Rows given the same width line up their values in one column.
    name->setFixedWidth(labelWidth);
    line->addWidget(name, 0, Qt::AlignTop);
    line->addWidget(selectableTextLabel(value, valueStyle, valueName), 1);
    return row;
}

PresaleActionButton::PresaleActionButton(const QString &label, char16_t icon, const QColor &color,
                                         const QString &busyLabel, QWidget *parent)
    : QPushButton(parent), m_label(label), m_busyLabel(busyLabel),
      m_icon(AppIcons::glyphIcon(icon, kActionIconSize, Qt::white))
{
    showLabel(m_label);
    setMinimumHeight(kActionHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setIcon(m_icon);
    setIconSize(QSize(kActionIconSize, kActionIconSize));
    setFont(bodyStyle(TextSize::kEmphasis, QFont::Bold).font());
    // The disabled fill is the same colour at 60% opacity, which is also the look while busy,
    // since setBusy disables the button.
    QColor faded = color;
    faded.setAlphaF(0.6);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 12px; }"
                                 " QPushButton:disabled { background: %2; color: white; }")
                      .arg(color.name(), faded.name(QColor::HexArgb)));
    // placeSpinner() uses this pointer without a check, so the spinner must exist before the
    // button is first resized or set busy.
    m_spinner = new CircularProgress(16, 2, this);
    m_spinner->setColor(Qt::white);
    m_spinner->setFixedSize(m_spinner->sizeHint());
    m_spinner->hide();
}

// The label changes first because placeSpinner() measures the text then shown. The icon is removed
// so that the spinner can take its place.
void PresaleActionButton::setBusy(bool busy)
{
    m_busy = busy;
    showLabel(busy ? m_busyLabel : m_label);
    setIcon(busy ? QIcon() : m_icon);
    setEnabled(!busy);
    m_spinner->setVisible(busy);
    placeSpinner();
}

void PresaleActionButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

// A button's text takes "&" as a shortcut mark: "Confirm & pay" shows it
// doubled, and reads as it is written.
void PresaleActionButton::showLabel(const QString &label)
{
    // replace() changes the string in place, so it works on a copy and the accessible name keeps
    // the single "&".
    QString shown = label;
    setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
    setAccessibleName(label);
}

// The spinner stands where the icon stood: just before the centred label.
void PresaleActionButton::placeSpinner()
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    // In a button 300 wide with a text of 100 and a spinner of 16, left is 100 - 8 - 16 = 76. A
    // label too wide for the button would make it negative, so it stops at 0.
    const int left = (width() - textWidth) / 2 - kSpinnerGap - m_spinner->width();
    m_spinner->move(qMax(0, left), (height() - m_spinner->height()) / 2);
}

} // namespace kiru

#include "moc_presale_widgets.cpp"
