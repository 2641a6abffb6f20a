#pragma once

#include <functional>
#include <optional>

#include "core/widgets/filters/filter_sheet_frame.h"
#include "features/books/presentation/states/books_state.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kiru {

class ToggleSwitch;

// The book list's filter sheet: category, language, condition, price range,
// city, rare, negotiable and the sort order, edited on a working copy.
// Nothing reaches the list until "Apply filters"; "Clear all" empties every
// criterion and keeps the sheet open. The search text, author, featured,
// edition and seller are not the sheet's: they pass through unchanged.
class BooksFilterSheet : public FilterSheetFrame {
    Q_OBJECT
public:
    // `hasSearch` picks the sort's hint: relevance orders a search, chance
    // orders a plain list.
    BooksFilterSheet(const BooksCriteria &initial, bool hasSearch, QWidget *parent = nullptr);

    // What "Apply filters" would give now.
    BooksCriteria currentCriteria() const;
    void clearAll() override;

    // The sort keys with their labels, in the order the sheet offers them.
    static const QList<QPair<QString, QString>> &sortOptions();

Q_SIGNALS:
    void applied(const kiru::BooksCriteria &criteria);

private:
    struct Choices {
        std::optional<QString> category, language, condition, city, sort;
    };

    void build(bool hasSearch);
    QComboBox *addDropdown(const QString &objectName, const QString &label,
                           const QString &placeholder = QStringLiteral("Any"));
    QWidget *priceRow();
    void syncControls();

    BooksCriteria m_initial;
    Choices m_choices;
    QComboBox *m_category = nullptr;
    QComboBox *m_language = nullptr;
    QComboBox *m_condition = nullptr;
    QComboBox *m_city = nullptr;
    QComboBox *m_sort = nullptr;
    QLineEdit *m_minPrice = nullptr;
    QLineEdit *m_maxPrice = nullptr;
    QCheckBox *m_rare = nullptr;
    ToggleSwitch *m_negotiable = nullptr;
};

// Opens the sheet over the window of `context`. `done` runs once: with the
// applied criteria after "Apply filters", with nothing when the sheet is
// dismissed any other way.
void showBooksFilterSheet(QWidget *context, const BooksCriteria &initial, bool hasSearch,
                          std::function<void(std::optional<BooksCriteria>)> done);

} // namespace kiru
