/*
 * Makes a whole tile act as one check box: the checked state of the button base is what counts,
 * and the inner QCheckBox merely shows it. A new state, from a click or from setValue, raises
 * toggled, which runs restyle to copy it to the box and change the frame. Only a click also raises
 * changed, so a program can set the value without hearing its own change.
 */
#include "core/widgets/forms/kiru_checkbox_field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

KiruCheckboxField::KiruCheckboxField(const QString &label, const std::optional<QString> &subtitle, bool value,
                                     QWidget *parent)
    : TileButton(parent)
{
    // Must come before setChecked, which does nothing on a button that is not checkable.
    setCheckable(true);
    setChecked(value);
    setAccessibleName(label);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, Spacing::kMd, 10);
    row->setSpacing(Spacing::kXs);
    m_box = new QCheckBox(this);
    // Leaves the tile as the single stop for the Tab key.
    m_box->setFocusPolicy(Qt::NoFocus);
    // A screen reader may reach the box on its own: it reads as the tile.
    m_box->setAccessibleName(label);
    // The tile takes every click, so the box and the tile cannot disagree.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_box, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    auto *title = new QLabel(label, this);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    applyTextStyle(title, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    texts->addWidget(title);
    if (subtitle && !subtitle->isEmpty()) {
        auto *sub = new QLabel(*subtitle, this);
        sub->setTextFormat(Qt::PlainText);
        sub->setWordWrap(true);
        applyTextStyle(sub, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);

    connect(this, &QAbstractButton::toggled, this, [this] { restyle(); });
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) { Q_EMIT changed(checked); });
    // The setChecked above ran before the box existed and before toggled was connected, so the
    // first look is set by hand.
    restyle();
}

void KiruCheckboxField::restyle()
{
    m_box->setChecked(isChecked());
    if (isChecked())
        setFrame(AppColors::color(AppColors::kNavy), 1.5, AppColors::withOpacity(AppColors::kNavy, 0.04));
    else
        setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white);
}

} // namespace kiru

#include "moc_kiru_checkbox_field.cpp"
