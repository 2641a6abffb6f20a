/*
 * Wraps a widget in a card with a margin around it, as a clickable tile when there is an action
 * and a plain frame otherwise. Callers get the outer margin widget, not the card itself.
 */
#include "core/widgets/forms/feature_card.h"

#include <QFrame>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/tile_button.h"

namespace kiru {

QWidget *featureCard(QWidget *child, std::function<void()> onTap, QWidget *parent)
{
    auto *outer = new QWidget(parent);
    auto *margin = new QVBoxLayout(outer);
    margin->setContentsMargins(kFeatureCardSideGap, kFeatureCardVerticalGap, kFeatureCardSideGap,
                               kFeatureCardVerticalGap);

    QWidget *card = nullptr;
    if (onTap) {
        auto *tile = new TileButton(outer);
        tile->setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white, kFeatureCardRadius);
        // The lambda owns the action, so it lives as long as the tile's connection.
        QObject::connect(tile, &TileButton::clicked, tile, [onTap = std::move(onTap)] { onTap(); });
        card = tile;
    } else {
        QFrame *frame = borderedBox(outer, QStringLiteral("featureCard"), int(kFeatureCardRadius));
        card = frame;
    }
    card->setObjectName(QStringLiteral("featureCard"));
    auto *padding = new QVBoxLayout(card);
    padding->setContentsMargins(kFeatureCardPadding, kFeatureCardPadding, kFeatureCardPadding, kFeatureCardPadding);
    padding->addWidget(child);
    margin->addWidget(card);
    return outer;
}

void setFeatureCardName(QWidget *card, const QString &name)
{
    // Searches below the given widget, so it needs the outer one that featureCard() returned. A
    // card without an action is no TileButton and stays unnamed.
    if (auto *button = card->findChild<TileButton *>(QStringLiteral("featureCard")))
        button->setAccessibleName(name);
}

} // namespace kiru
