/*
 * Builds the fixed choice lists for forms and filters. Each list is a function-local static,
 * created at its first call and returned by const reference, so later calls share the same object.
 * A choice either pairs a stored value with a separate label or has no label and shows its value.
 */
#include "core/constants/listing_options.h"

namespace kiru {

namespace {
// Always sets a label, so a choice that should show its raw value is built without this helper.
ListingOption option(const char *value, const char *label)
{
    return {QString::fromUtf8(value), QString::fromUtf8(label)};
}
} // namespace

const QList<ListingOption> &bookConditionOptions()
{
    static const QList<ListingOption> options{
        option("new", "New"),   option("like_new", "Like New"),
        option("good", "Good"), option("acceptable", "Acceptable"),
        option("poor", "Poor"),
    };
    return options;
}

const QStringList &listingLanguages()
{
    static const QStringList languages{QStringLiteral("English"),  QStringLiteral("Amharic"), QStringLiteral("Oromo"),
                                       QStringLiteral("Tigrinya"), QStringLiteral("Afar"),    QStringLiteral("Somali"),
                                       QStringLiteral("Other")};
    return languages;
}

const QList<ListingOption> &conditionPreferenceOptions()
{
    // Built once by a lambda that runs on the spot: "any" first, then the five book conditions in
    // their own order, six entries in all. A condition added to bookConditionOptions() turns up
    // here too.
    static const QList<ListingOption> options = [] {
        QList<ListingOption> list{option("any", "Any condition")};
        list.append(bookConditionOptions());
        return list;
    }();
    return options;
}

const QList<ListingOption> &requestDurationOptions()
{
    // The values are day counts kept as text, so code that calculates with them has to convert
    // them first.
    static const QList<ListingOption> options{
        option("7", "7 days"),   option("14", "14 days"), option("30", "30 days"),
        option("60", "60 days"), option("90", "90 days"),
    };
    return options;
}

const QList<ListingOption> &identityDocumentOptions()
{
    static const QList<ListingOption> options{
        option("national_id", "National ID Card"),
        option("passport", "Passport"),
        option("drivers_license", "Driver's License"),
    };
    return options;
}

const QList<ListingOption> &payoutProviderOptions()
{
    // With no label, displayLabel() falls back to the value: "Telebirr" is both stored and shown,
    // and rewording an entry changes the stored value as well.
    static const QList<ListingOption> options{
        {QStringLiteral("Telebirr"), std::nullopt},          {QStringLiteral("CBE"), std::nullopt},
        {QStringLiteral("Bank of Abyssinia"), std::nullopt}, {QStringLiteral("Awash Bank"), std::nullopt},
        {QStringLiteral("Dashen Bank"), std::nullopt},       {QStringLiteral("M-Pesa"), std::nullopt},
    };
    return options;
}

const QStringList &ethiopianCities()
{
    // A new city goes before "Other", which has to stay last.
    static const QStringList cities{
        QStringLiteral("Addis Ababa"),  QStringLiteral("Dire Dawa"),    QStringLiteral("Mekelle"),
        QStringLiteral("Gondar"),       QStringLiteral("Bahir Dar"),    QStringLiteral("Hawassa"),
        QStringLiteral("Adama"),        QStringLiteral("Jimma"),        QStringLiteral("Harar"),
        QStringLiteral("Dessie"),       QStringLiteral("Jijiga"),       QStringLiteral("Shashamane"),
        QStringLiteral("Bishoftu"),     QStringLiteral("Arba Minch"),   QStringLiteral("Hosaena"),
        QStringLiteral("Nekemte"),      QStringLiteral("Debre Birhan"), QStringLiteral("Asella"),
        QStringLiteral("Debre Markos"), QStringLiteral("Kombolcha"),    QStringLiteral("Dilla"),
        QStringLiteral("Sebeta"),       QStringLiteral("Burayu"),       QStringLiteral("Metu"),
        QStringLiteral("Adigrat"),      QStringLiteral("Aksum"),        QStringLiteral("Adwa"),
        QStringLiteral("Shire"),        QStringLiteral("Woldiya"),      QStringLiteral("Sodo"),
        QStringLiteral("Ambo"),         QStringLiteral("Bale Robe"),    QStringLiteral("Butajira"),
        QStringLiteral("Ziway"),        QStringLiteral("Welkite"),      QStringLiteral("Other"),
    };
    return cities;
}

} // namespace kiru
