#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/users/domain/entities/public_user_profile_entity.h"

namespace kiru {

class CatalogBookCard;

// The preview of a post: every run of white space read as one space, cut
// after 160 characters with "…".
QString publicProfilePostPreview(const QString &content);
// "1,500 ETB", "1,500 ETB · Negotiable", or none without a price.
std::optional<QString> publicProfilePriceText(std::optional<double> price, bool isNegotiable);
// "Marketplace reviews", with " · 4.3 avg" when an average is known.
QString publicProfileDealReviewsHeading(std::optional<double> avgRating);

// Five small stars, the first `rating` of them amber.
class ProfileStars : public QWidget {
    Q_OBJECT
public:
    explicit ProfileStars(int rating, QWidget *parent = nullptr);

    int filledCount() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_rating;
};

// The listings of a profile as catalogue cards: the catalogue grid's
// columns by window width, 12 apart, each cell 0.58 as wide as high.
class ProfileBooksGrid : public QWidget {
    Q_OBJECT
public:
    explicit ProfileBooksGrid(const QList<PublicProfileBookEntity> &books, QWidget *parent = nullptr);

    QList<CatalogBookCard *> cards() const { return m_cards; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int columns() const;
    QList<CatalogBookCard *> m_cards;
};

// The three tabs' contents; taps push the post, listing, review or
// reviewer's profile.
QWidget *buildPublicProfilePostsTab(const QList<PublicProfilePostEntity> &posts);
QWidget *buildPublicProfileBooksTab(const QList<PublicProfileBookEntity> &books);
QWidget *buildPublicProfileReviewsTab(const PublicUserProfileEntity &profile);

} // namespace kiru
