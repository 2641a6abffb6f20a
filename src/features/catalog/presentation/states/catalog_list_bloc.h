#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "core/utils/key_values.h"
#include "core/utils/refresh_notice.h"
#include "features/catalog/domain/entities/catalog_item_entity.h"

namespace kiru {

class GetCatalogListUseCase;

enum class CatalogListStatus { Initial, Loading, Success, Failure };

struct CatalogListState {
    CatalogListStatus status = CatalogListStatus::Initial;
    QList<CatalogItemEntity> items;
    std::optional<QString> errorMessage;
    QString action; // of the last load
    // A reload that failed while the rows were shown.
    RefreshNotice refreshNotice;

    // A new status and action; the items stay unless given, the message is
    // the one given (so none clears it).
    CatalogListState copyWith(CatalogListStatus next, QString nextAction,
                              std::optional<QList<CatalogItemEntity>> newItems = std::nullopt,
                              std::optional<QString> message = std::nullopt) const;

    bool operator==(const CatalogListState &) const = default;
};

// What to load: the list action, extra query entries and the endpoint path.
struct CatalogListLoadRequested {
    QString action;
    KeyValues query;
    QString path;
    bool operator==(const CatalogListLoadRequested &) const = default;
};

struct CatalogListRefreshRequested {
    QString action;
    KeyValues query;
    QString path;
    // Without the loading view while rows are shown (the list shows again
    // after a page it opened changed something).
    bool quiet = false;
    bool operator==(const CatalogListRefreshRequested &) const = default;
};

using CatalogListEvent = std::variant<CatalogListLoadRequested, CatalogListRefreshRequested>;

// One catalogue list for an action at an endpoint. An empty action loads
// nothing (the state stays as it is). Overlapping loads settle as reloads
// of the same list: a slow older answer is dropped only once a newer one
// succeeded, and a failure never hides rows that are shown.
class CatalogListBloc : public Bloc<CatalogListEvent, CatalogListState> {
public:
    explicit CatalogListBloc(std::shared_ptr<GetCatalogListUseCase> getList);

protected:
    void handle(CatalogListEvent event) override;

private:
    QCoro::Task<> load(QString action, KeyValues query, QString path, bool quiet);

    std::shared_ptr<GetCatalogListUseCase> m_getList;
    LatestRequest m_loads;
};

} // namespace kiru
