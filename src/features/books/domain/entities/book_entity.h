#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kiru {

// One used-book listing as every marketplace page shows it. Optional fields
// are absent when the web service sent nothing for them; `bookId` is negative
// for records that stand for a new release rather than a listing.
struct BookEntity {
    int bookId = 0;
    QString title;
    double price = 0.0;
    std::optional<int> authorId;
    std::optional<QString> authorName;
    std::optional<QString> category;
    std::optional<QString> language;
    std::optional<int> publicationYear;
    std::optional<QString> edition;
    std::optional<QString> coverUrl;
    QStringList images; // absolute addresses, the cover first as a rule
    std::optional<QString> description;
    std::optional<int> sellerId;
    std::optional<QString> sellerName;
    std::optional<QString> sellerPhone;
    std::optional<QString> sellerCity;
    std::optional<QString> sellerAddress;
    std::optional<QString> locationCity;
    std::optional<QString> locationArea;
    std::optional<QString> condition; // "new", "like_new", "good", "acceptable", "poor" in our own forms
    bool isNegotiable = false;
    std::optional<QString> status;
    bool isRare = false;
    bool isPhoneVerified = false;
    std::optional<QString> verificationBadge; // "author" or "bookstore"
    bool isVerifiedBookstore = false;
    bool authorIsTranslator = false;

    // The home feed marks its new-release teasers with a negative id or with
    // this category; a tap on such a card leads to the new-release page.
    bool isNewRelease() const;
    // "like_new" reads "Like New"; empty when there is no condition.
    QString conditionLabel() const;
    // The Amharic word for translator, put before the name of a credit that
    // `authorIsTranslator` marks.
    static QString translatorPrefix();

    // The list and detail states compare their listings (a state holder does
    // not publish a state equal to the current one), and the list page skips
    // rebinding its cards when the visible listings are the same.
    bool operator==(const BookEntity &) const = default;
};

} // namespace kiru
