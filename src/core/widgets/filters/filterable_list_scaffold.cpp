/*
 * Lays out a list page in one column and holds the filter the page is showing. Typing in the
 * search bar and applying the filter sheet both end in setFilter, which drops unchanged filters,
 * updates the search bar and emits filterChanged. The page listens to that signal and supplies its
 * list through setBody. The column ends in a stretch until a body takes its place.
 */
#include "core/widgets/filters/filterable_list_scaffold.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/list_filter_sheet.h"
#include "core/widgets/kiru_app_bar.h"

namespace kiru {

FilterableListScaffold::FilterableListScaffold(FilterableListOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("filterableListScaffold"));
    QList<QWidget *> actions = m_options.actions;
    // The create action needs both a label and a callback. It is appended after the page's own
    // actions, so it comes last in either kind of bar.
    if (!m_options.createLabel.isEmpty() && m_options.onCreate)
        actions << appBarCreateAction(m_options.createLabel, m_options.onCreate, m_options.createIcon);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    if (!m_options.embedded) {
        m_appBar = new KiruAppBar(m_options.title);
        if (m_options.titleStyle)
            m_appBar->setTitleStyle(*m_options.titleStyle);
        for (QWidget *action : actions)
            m_appBar->addAction(action);
        m_column->addWidget(m_appBar);
        if (m_options.underAppBar)
            m_column->addWidget(m_options.underAppBar);
    } else if (!actions.isEmpty()) {
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("embeddedActionBar"));
        bar->setFixedHeight(48);
        // The selector names the bar, so the white background is not inherited by the buttons
        // inside it.
        bar->setStyleSheet(QStringLiteral("#embeddedActionBar { background: white; }"));
        bar->setAttribute(Qt::WA_StyledBackground);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(Spacing::kMd, 0, Spacing::kMd, 0);
        row->addStretch();
        for (QWidget *action : actions) {
            // On white, the create action reads in navy.
            action->setProperty("kiruVariant", QStringLiteral("text"));
            row->addWidget(action);
        }
        m_column->addWidget(bar);
    }
    // Without any criterion there is no search bar and m_searchBar stays null, which setFilter has
    // to allow for.
    if (m_options.fields.hasAny()) {
        m_searchBar = new FilterSearchBar;
        if (!m_options.searchHint.isEmpty())
            m_searchBar->setHint(m_options.searchHint);
        // Trimming means that typing a space after "cat" yields an equal filter, so setFilter
        // returns early and the list is not rebuilt.
        connect(m_searchBar, &FilterSearchBar::textChanged, this,
                [this](const QString &text) { setFilter(m_filter.withQuery(text.trimmed())); });
        connect(m_searchBar, &FilterSearchBar::filterPressed, this, &FilterableListScaffold::openFilterSheet);
        m_column->addWidget(m_searchBar);
    }
    // Until the page gives its body, the frame stays at the top.
    m_column->addStretch(1);
}

void FilterableListScaffold::setBody(QWidget *body)
{
    // Deleting a widget also removes its item from the layout. The stretch is a bare layout item,
    // so it has to be taken out and deleted by hand. The old body is gone at once, so callers must
    // not keep pointers to it.
    if (m_body)
        delete m_body;
    else if (QLayoutItem *stretch = m_column->takeAt(m_column->count() - 1))
        delete stretch;
    m_body = body;
    if (body)
        m_column->addWidget(body, 1);
    else
        m_column->addStretch(1);
}

void FilterableListScaffold::setFilter(const ListFilter &filter)
{
    if (filter == m_filter)
        return;
    // The new filter is stored before the signal goes out, so a slot that calls filter() already
    // sees it.
    m_filter = filter;
    if (m_searchBar)
        m_searchBar->setFilterState(m_filter.isActive(), m_filter.activeCount());
    Q_EMIT filterChanged(m_filter);
}

QString FilterableListScaffold::sheetTitle() const
{
    if (m_options.sheetTitle)
        return *m_options.sheetTitle;
    return QStringLiteral("Filter ") + m_options.title.toLower();
}

void FilterableListScaffold::openFilterSheet()
{
    // The sheet's answer arrives later, and the page may have been destroyed by then; the guarded
    // pointer turns null in that case. An empty result leaves the filter as it was. A real one
    // replaces it whole, including the query, which the sheet passes back as it was at opening.
    QPointer<FilterableListScaffold> self(this);
    showListFilterSheet(this, m_filter, m_options.fields, sheetTitle(), [self](std::optional<ListFilter> result) {
        if (self && result)
            self->setFilter(*result);
    });
}

void FilterableListScaffold::paintEvent(QPaintEvent *)
{
    // An embedded scaffold paints no background of its own, so the surrounding page shows through.
    if (m_options.embedded)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::color(AppColors::kPageBackground));
}

} // namespace kiru

#include "moc_filterable_list_scaffold.cpp"
