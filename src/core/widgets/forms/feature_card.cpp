#include "core/widgets/forms/feature_card.h"

#include <QFrame>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/tile_button.h"

namespace kiru {

QWidget *featureCard(QWidget *child, std::function<void()> onTap, QWidget *parent)
{
    auto *outer = new QWidget(parent);
    auto *margin = new QVBoxLayout(outer);
    margin->setContentsMargins(Spacing::kLg, 6, Spacing::kLg, 6);

    QWidget *card = nullptr;
    if (onTap) {
        auto *tile = new TileButton(outer);
        tile->setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white);
        QObject::connect(tile, &TileButton::clicked, tile, [onTap = std::move(onTap)] { onTap(); });
        card = tile;
    } else {
        QFrame *frame = borderedBox(outer, QStringLiteral("featureCard"), 12);
        card = frame;
    }
    card->setObjectName(QStringLiteral("featureCard"));
    auto *padding = new QVBoxLayout(card);
    padding->setContentsMargins(14, 14, 14, 14);
    padding->addWidget(child);
    margin->addWidget(card);
    return outer;
}

} // namespace kiru
