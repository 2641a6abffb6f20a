#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kiru {

// One row of a swap list.
struct ExchangeListItemEntity {
    int exchangeId = 0;
    QString title{}; // never empty: "Untitled" stands in
    std::optional<QString> authorName{};
    std::optional<QString> category{};
    std::optional<QString> locationCity{};
    std::optional<QString> coverUrl{}; // absolute, never blank
    std::optional<QString> status{};   // as the web service sent it
    std::optional<QString> verificationBadge{};

    bool operator==(const ExchangeListItemEntity &) const = default;
};

// One book the owner of a swap would accept in return.
struct ExchangeMatchEntity {
    QString wantedTitle{}; // "Any book" when none is named
    std::optional<QString> wantedAuthorName{};
    std::optional<QString> wantedCategory{};
    bool isFlexible = false;
    std::optional<QString> notes{};

    bool operator==(const ExchangeMatchEntity &) const = default;
};

// One swap listing with the books wanted for it, and whether the signed-in
// user owns it.
struct ExchangeDetailEntity {
    int exchangeId = 0;
    QString title{}; // may be empty
    std::optional<QString> authorName{};
    std::optional<QString> category{};
    std::optional<QString> condition{}; // a code such as "good"
    std::optional<QString> locationCity{};
    std::optional<QString> locationArea{};
    std::optional<QString> language{};
    std::optional<QString> description{};
    std::optional<QString> coverUrl{};
    QList<ExchangeMatchEntity> matches{};
    bool isOwner = false;

    bool operator==(const ExchangeDetailEntity &) const = default;
};

// A wanted book of a new swap.
struct CreateExchangeMatchParams {
    QString wantedTitle{};
    std::optional<QString> wantedAuthorName{};
    std::optional<QString> wantedCategory{};
    bool isFlexible = false;
    std::optional<QString> notes{};

    bool operator==(const CreateExchangeMatchParams &) const = default;
};

// A photo of a new swap that is turned into its data URL only while the
// request is written, so the photos are never held whole as text: the file
// as it is on disk, or the picture already encoded (a photo scaled down).
struct CreateExchangePhoto {
    QString type{};     // "jpeg", "png" or "webp"
    QString path{};     // read while the request is written, unless `bytes` holds the picture
    QByteArray bytes{}; // the picture as it is sent

    bool operator==(const CreateExchangePhoto &) const = default;
};

// Everything a new swap listing sends.
struct CreateExchangeParams {
    QString title{};
    std::optional<int> authorId{}; // only for an author picked from the suggestions
    QString authorName{};          // may be empty
    QString category{};
    QString condition{};
    QString locationCity{};
    QString locationArea{}; // may be empty
    QString language{};
    QString description{}; // may be empty
    std::optional<int> edition{};
    std::optional<int> publicationYear{};
    QStringList imagesBase64{}; // data: URLs of the photos, in order
    // Photos sent after those above, each written as its data URL.
    QList<CreateExchangePhoto> photos{};
    QList<CreateExchangeMatchParams> matches{};

    bool operator==(const CreateExchangeParams &) const = default;
};

struct MakeExchangeOfferParams {
    int exchangeId = 0;
    QString offeredTitle{};

    bool operator==(const MakeExchangeOfferParams &) const = default;
};

// What a creation answered: the new swap's id when the reply named one.
struct CreateExchangeResult {
    std::optional<int> exchangeId{};
    std::optional<QString> message{};

    bool operator==(const CreateExchangeResult &) const = default;
};

} // namespace kiru
