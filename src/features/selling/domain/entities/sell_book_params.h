#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kiru {

// One listing as the sell form submits it. A `bookId` that is absent or below
// 1 creates a new listing.
struct SellBookParams {
    std::optional<int> bookId;
    QString title;
    std::optional<int> authorId;
    QString authorName;
    QString category;
    QString condition;
    std::optional<double> price;
    bool isNegotiable = false;
    QString locationCity;
    std::optional<QString> locationArea;
    std::optional<QString> language;
    std::optional<QString> description;
    std::optional<int> edition;
    std::optional<int> publicationYear;
    QStringList images; // local image files, possibly none
    bool authorIsTranslator = false;

    bool isUpdate() const { return bookId && *bookId >= 1; }
    bool operator==(const SellBookParams &) const = default;
};

} // namespace kiru
