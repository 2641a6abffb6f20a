#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/filters/list_filter.h"
#include "features/community/presentation/states/community_lists_state.h"

class QShowEvent;

namespace kiru {

class CommunityListsBloc;
class FilterableListScaffold;
class StatusBody;

// The donation records a filter lets through: searched by title, subtitle,
// city and details, with the city and status criteria, in the chosen order
// ("Newest first" keeps the service's).
QList<CommunityListItemEntity> visibleDonations(const QList<CommunityListItemEntity> &records,
                                                const ListFilter &filter);

// A record's title line: "4 books · Adama" when it has both, else its
// title, else "Donation".
QString donationTitleLine(const CommunityListItemEntity &record);

// "Donate books" (open to guests): the public donation records, searched
// and filtered on the page, with "Donate" opening the request form. F5
// reloads; shown again after a page it opened changed something (a sent
// request), it loads again quietly.
class DonateBooksPage : public QWidget, public QuietRefresh {
    Q_OBJECT
public:
    explicit DonateBooksPage(QWidget *parent = nullptr);
    ~DonateBooksPage() override;

    CommunityListsBloc &bloc() const { return *m_bloc; }
    FilterableListScaffold *scaffold() const { return m_scaffold; }
    StatusBody *statusBody() const { return m_status; }

    // Opens the form; a sent request brings the list's quiet reload.
    void openDonateForm();
    void refreshQuietly() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void showRecords(const CommunityListsState &state, const QList<CommunityListItemEntity> &visible);

    std::shared_ptr<CommunityListsBloc> m_bloc;
    FilterableListScaffold *m_scaffold;
    StatusBody *m_status;
    std::optional<QList<CommunityListItemEntity>> m_shown;
    std::optional<QString> m_shownMessage;
    bool m_shownEmptyList = false;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
