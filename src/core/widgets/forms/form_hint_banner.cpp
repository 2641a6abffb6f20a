/*
 * Builds the whole banner in its constructor and keeps no pointers to the parts, so a changed
 * text, icon or colour needs a new banner.
 */
#include "core/widgets/forms/form_hint_banner.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/css_color.h"

namespace kiru {

FormHintBanner::FormHintBanner(const QString &text, char16_t icon, const QColor &color, QWidget *parent)
    : QWidget(parent)
{
    // A default QColor is invalid, which is how leaving the argument out picks navy.
    const QColor tint = color.isValid() ? color : AppColors::color(AppColors::kNavy);
    auto *outer = new QVBoxLayout(this);
    // The gap lies outside the painted box, as part of this widget's own height.
    outer->setContentsMargins(0, 0, 0, Spacing::kLg);

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("hintBanner"));
    // QLabel is a QFrame too: without the object name the rule would also box the icon and the
    // text.
    box->setStyleSheet(
        QStringLiteral("QFrame#hintBanner { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(cssColor(AppColors::withOpacity(tint.rgba(), 0.06)),
                 cssColor(AppColors::withOpacity(tint.rgba(), 0.22))));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, Spacing::kMd, 14, Spacing::kMd);
    row->setSpacing(10);
    auto *glyph = new QLabel(box);
    glyph->setPixmap(AppIcons::glyphPixmap(icon, 18, tint));
    // Keeps the icon beside the first line when the text wraps onto several.
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto *label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("hintText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, openSansBody().withSize(12.8));
    row->addWidget(label, 1);
    outer->addWidget(box);
}

} // namespace kiru

#include "moc_form_hint_banner.cpp"
