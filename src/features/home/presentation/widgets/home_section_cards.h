#pragma once

#include <QWidget>

#include "features/home/domain/entities/home_feed_entity.h"

namespace kiru {

// Sizes the home page's sideways rows and their cards share.
inline constexpr int kHomeRowTileWidth = 110;
inline constexpr int kHomeRowTileHeight = 118;
inline constexpr int kHomePostCardWidth = 160;
inline constexpr int kHomeEventCardWidth = 168;
inline constexpr int kHomeStripWithEvents = 268;

// The cards of the home page's content sections. Each is a card button that
// opens its item; the sections lay them out.
QWidget *homeCategoryCard(const HomeCategoryEntity &category);
QWidget *homeAuthorCard(const HomeAuthorEntity &author);
// `stripHeight` is the height of the strip the post stands in.
QWidget *homePostCard(const HomePostTeaserEntity &post, int stripHeight);
QWidget *homeEventCard(const HomeEventTeaserEntity &event);
QWidget *homeReviewCard(const HomeReviewTeaserEntity &review, QWidget *parent);

} // namespace kiru
