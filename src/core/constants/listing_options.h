#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kiru {

// A choice of a listing form or filter: the value stored and sent, and the
// label the user sees (the value itself when there is none).
struct ListingOption {
    QString value;
    std::optional<QString> label;

    QString displayLabel() const { return label.value_or(value); }
    bool operator==(const ListingOption &) const = default;
};

const QList<ListingOption> &bookConditionOptions();
const QList<ListingOption> &conditionPreferenceOptions();
const QList<ListingOption> &requestDurationOptions();
const QList<ListingOption> &identityDocumentOptions();
const QList<ListingOption> &payoutProviderOptions();
// The languages of the listing forms and filters, "Other" last.
const QStringList &listingLanguages();
// The 36 cities of the city drop-downs, "Other" last.
const QStringList &ethiopianCities();

} // namespace kiru
