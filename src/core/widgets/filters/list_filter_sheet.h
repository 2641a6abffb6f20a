#pragma once

#include <QMap>
#include <functional>
#include <optional>

#include "core/widgets/filters/filter_sheet_frame.h"
#include "core/widgets/filters/list_filter.h"
#include "core/widgets/filters/list_filter_fields.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kiru {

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
    // Texts written with no decimals ("150" for 150.25); empty for none.
    static QString boundText(std::optional<double> bound);
    // The message under a price field while typing, or empty.
    static QString priceFieldError(const QString &text);

Q_SIGNALS:
    void applied(const ListFilter &filter);

private:
    // The working copy of the criteria that are not held by a text field or
    // a check control.
    struct Working {
        std::optional<QString> category, language, condition, status, cityChoice, endsWithin;
        std::optional<int> minRating, minLikes, minComments;
        ListSortOption sort = ListSortOption::newest;
    };

    void build();
    QWidget *labelled(const QString &label, QWidget *field, QLabel *below = nullptr);
    QComboBox *dropdown(const QString &objectName, const QString &label);
    QLineEdit *priceField(const QString &objectName, const QString &label, QLabel **error);
    QWidget *switchRow(const QString &objectName, const QString &label, bool on, ToggleSwitch **out);
    QWidget *statusChips();
    void syncControls();
    void syncStatusChips();
    QStringList offeredSortLabels() const;

    ListFilter m_initial;
    ListFilter m_hidden; // criteria the page shows no control for
    ListFilterFields m_fields;
    Working m_work;

    QComboBox *m_category = nullptr;
    QComboBox *m_language = nullptr;
    QComboBox *m_condition = nullptr;
    QComboBox *m_cityDropdown = nullptr;
    QComboBox *m_rating = nullptr;
    QComboBox *m_endsWithin = nullptr;
    QComboBox *m_minLikes = nullptr;
    QComboBox *m_minComments = nullptr;
    QComboBox *m_sort = nullptr;
    QLineEdit *m_minPrice = nullptr;
    QLineEdit *m_maxPrice = nullptr;
    QLineEdit *m_cityText = nullptr;
    QCheckBox *m_rare = nullptr;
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
