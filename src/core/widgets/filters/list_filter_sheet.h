#pragma once

#include <QMap>
#include <functional>
#include <optional>

#include "core/widgets/filters/filter_sheet_frame.h"
#include "core/widgets/filters/list_filter.h"
#include "core/widgets/filters/list_filter_fields.h"

class QPushButton;

namespace kiru {

class CategoryDropdown;
class KiruCheckboxField;
class KiruTextField;
class ListingDropdown;
class ListingOptionDropdown;
class ToggleSwitch;

// The filter sheet's panel: exactly the criteria a page offers, edited on a
// working copy. Nothing reaches the page until "Apply filters"; "Clear all"
// empties every criterion and keeps the sheet open. The sheet never shows or
// changes the search query.
class ListFilterSheet : public FilterSheetFrame {
    Q_OBJECT
public:
    ListFilterSheet(const ListFilter &initial, const ListFilterFields &fields, const QString &title,
                    QWidget *parent = nullptr);

    // The filter "Apply filters" would give now.
    ListFilter currentFilter() const;
    void clearAll() override;

    // The texts a count drop-down shows for a current minimum: the first
    // entry that begins with the number's digits, or none.
    static std::optional<QString> countEntryFor(const QStringList &entries, std::optional<int> value);

Q_SIGNALS:
    void applied(const ListFilter &filter);

private:
    // The working copy of the criteria that a field shows but does not hold
    // as they are: numbers shown as texts, the order shown by its label, and
    // the status chips.
    struct Working {
        std::optional<QString> status;
        std::optional<int> minRating, minLikes, minComments;
        ListSortOption sort = ListSortOption::newest;
    };

    void build();
    ListingDropdown *addDropdown(const QString &objectName, const QString &label, const QStringList &items,
                                 const std::optional<QString> &value);
    QWidget *priceSection();
    QWidget *statusChips();
    void syncStatusChips();
    QStringList offeredSortLabels() const;

    ListFilter m_initial;
    ListFilter m_hidden; // criteria the page shows no control for
    ListFilterFields m_fields;
    Working m_work;

    CategoryDropdown *m_category = nullptr;
    ListingDropdown *m_language = nullptr;
    ListingOptionDropdown *m_condition = nullptr;
    ListingDropdown *m_cityDropdown = nullptr;
    ListingDropdown *m_rating = nullptr;
    ListingDropdown *m_endsWithin = nullptr;
    ListingDropdown *m_minLikes = nullptr;
    ListingDropdown *m_minComments = nullptr;
    ListingDropdown *m_sort = nullptr;
    KiruTextField *m_minPrice = nullptr;
    KiruTextField *m_maxPrice = nullptr;
    KiruTextField *m_cityText = nullptr;
    KiruCheckboxField *m_rare = nullptr;
    ToggleSwitch *m_freeOnly = nullptr;
    ToggleSwitch *m_onlineOnly = nullptr;
    ToggleSwitch *m_myBid = nullptr;
    ToggleSwitch *m_ticket = nullptr;
    ToggleSwitch *m_image = nullptr;
    QMap<QString, QPushButton *> m_statusChips;
};

// Opens the filter sheet over the window of `context`. `done` runs once: with
// the applied filter after "Apply filters", with nothing when the sheet is
// dismissed any other way (a click beside it, Escape), and the caller keeps
// its filter.
void showListFilterSheet(QWidget *context, const ListFilter &initial, const ListFilterFields &fields,
                         const QString &title, std::function<void(std::optional<ListFilter>)> done);

} // namespace kiru
