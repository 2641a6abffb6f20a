/*
 * Styles a push button and swaps its text for a centred spinner while work is under way. The words
 * are kept in m_label, from which setLoading() restores them. The spinner belongs to no layout, so
 * it is placed by hand.
 */
#include "core/widgets/forms/custom_button.h"

#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"

namespace kiru {

CustomButton::CustomButton(const QString &label, bool outlined, QWidget *parent)
    : QPushButton(label, parent), m_label(label)
{
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    const QString navy = AppColors::color(AppColors::kNavy).name();
    // The disabled fill is written with its alpha (HexArgb), which the plain name() would drop.
    if (outlined)
        setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                     " border-radius: 12px; } QPushButton:disabled { color: %2; border-color: %2; }")
                          .arg(navy, AppColors::color(AppColors::kGrey).name()));
    else
        setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 12px; }"
                                     " QPushButton:disabled { background: %2; }")
                          .arg(navy, AppColors::withOpacity(AppColors::kNavy, 0.6).name(QColor::HexArgb)));
    setFont(bodyStyle(TextSize::kEmphasis, QFont::Bold).font());
    m_spinner = new CircularProgress(22, 2.5, this);
    m_spinner->setColor(outlined ? AppColors::color(AppColors::kNavy) : QColor(Qt::white));
    m_spinner->setFixedSize(m_spinner->sizeHint());
    m_spinner->hide();
}

void CustomButton::setLoading(bool loading)
{
    m_loading = loading;
    // Ending the loading state enables the button, whatever its state was before.
    setEnabled(!loading);
    setText(loading ? QString() : m_label);
    // The visible text is empty while loading, so screen readers get the words from here.
    setAccessibleName(m_label);
    m_spinner->setVisible(loading);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void CustomButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // Runs for a hidden spinner too. In a button 300 wide, a spinner 22 wide goes to x = 139.
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

} // namespace kiru

#include "moc_custom_button.cpp"
