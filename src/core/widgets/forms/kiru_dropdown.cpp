/*
 * Wraps a combo box with a label and an error note, and treats the choice as mandatory. The error
 * stays quiet until m_interacted is set, by the user's pick or by validate, and then follows
 * value() whenever refreshError runs. A user's pick calls onChanged and then raises changed;
 * setValue does neither.
 */
#include "core/widgets/forms/kiru_dropdown.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/widgets/forms/form_field_label.h"

namespace kiru {

KiruDropdown::KiruDropdown(QString label, QList<DropdownEntry> items, QVariant value,
                           std::function<void(const QVariant &)> onChanged, char16_t icon, QWidget *parent)
    : QWidget(parent), m_label(std::move(label)), m_items(std::move(items)), m_onChanged(std::move(onChanged))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, FloatingFieldLabel::roomAbove(), 0, 0);
    layout->setSpacing(6);

    m_combo = formComboBox(this);
    setFocusProxy(m_combo);
    const QIcon glyph = icon ? AppIcons::glyphIcon(icon, 19, AppColors::color(AppColors::kGrey)) : QIcon();
    for (const DropdownEntry &entry : m_items)
        m_combo->addItem(glyph, entry.text, entry.value);
    m_combo->setPlaceholderText(m_label);
    layout->addWidget(m_combo);
    formFieldLabel(m_label + QStringLiteral(" *"), m_combo, this);

    m_error = formFieldNote(this);
    layout->addWidget(m_error);

    // Needed even without a value: an empty combo box selects its first entry when it is filled,
    // and setValue puts that back to -1.
    setValue(value);
    // activated comes from the user only, also when the same entry is picked again.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        m_interacted = true;
        const QVariant chosen = m_combo->itemData(index);
        refreshError();
        if (m_onChanged)
            m_onChanged(chosen);
        Q_EMIT changed(chosen);
    });
}

QVariant KiruDropdown::value() const
{
    return m_combo->currentIndex() < 0 ? QVariant() : m_combo->currentData();
}

void KiruDropdown::setValue(const QVariant &value)
{
    // findData gives -1 for a value not offered, and the first match when several entries share
    // one.
    m_combo->setCurrentIndex(value.isValid() ? m_combo->findData(value) : -1);
    refreshError();
}

bool KiruDropdown::validate()
{
    m_interacted = true;
    refreshError();
    // An entry whose own value is an invalid QVariant counts as no choice.
    return value().isValid();
}

QString KiruDropdown::shownError() const
{
    // isHidden asks about the note alone, so the error is reported even while the page around it
    // is not on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

void KiruDropdown::refreshError()
{
    const std::optional<QString> error = m_interacted && !value().isValid()
                                             ? std::optional<QString>(m_label + QStringLiteral(" is required"))
                                             : std::nullopt;
    showFieldNote(m_error, error.value_or(QString()), true);
    showFieldError(m_combo, error);
}

} // namespace kiru

#include "moc_kiru_dropdown.cpp"
