#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/theme/text_style.h"
#include "core/widgets/filters/list_filter.h"
#include "core/widgets/filters/list_filter_fields.h"

class QVBoxLayout;

namespace kiru {

class FilterSearchBar;
class KiruAppBar;

struct FilterableListOptions {
    QString title;
    ListFilterFields fields;
    QString searchHint;
    QList<QWidget *> actions; // extra app-bar actions, taken by the scaffold
    QString createLabel;
    std::function<void()> onCreate;
    std::optional<char16_t> createIcon;
    std::optional<TextStyle> titleStyle;
    bool embedded = false;             // inside a tab of another page: no app bar
    QWidget *underAppBar = nullptr;    // a row under the app bar (tabs), taken by the scaffold
    std::optional<QString> sheetTitle; // the filter sheet's own title, in place of "Filter <title>"
};

// The frame of a simple list page: app bar (or, embedded, a white bar with
// the actions), the search bar with its filter button when the page offers
// any criterion, and the page's body below. It holds the page's current
// filter: every keystroke replaces the query at once, the sheet replaces the
// rest, and filterChanged tells the page to show its list again.
class FilterableListScaffold : public QWidget {
    Q_OBJECT
public:
    explicit FilterableListScaffold(FilterableListOptions options, QWidget *parent = nullptr);

    // The page's body (the scaffold takes it), filling the rest of the height.
    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }

    const ListFilter &filter() const { return m_filter; }
    void setFilter(const ListFilter &filter);

    FilterSearchBar *searchBar() const { return m_searchBar; }
    KiruAppBar *appBar() const { return m_appBar; }
    // The title of the filter sheet: the options' own, else "Filter " and the
    // page title in lower case.
    QString sheetTitle() const;
    void openFilterSheet();

Q_SIGNALS:
    void filterChanged(const ListFilter &filter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FilterableListOptions m_options;
    ListFilter m_filter;
    QVBoxLayout *m_column = nullptr;
    KiruAppBar *m_appBar = nullptr;
    FilterSearchBar *m_searchBar = nullptr;
    QPointer<QWidget> m_body;
};

} // namespace kiru
