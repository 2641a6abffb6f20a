#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/selling/presentation/states/my_listings_state.h"

namespace kiru {

class GetMyListingsUseCase;
class MarkSoldUseCase;

// The seller's own listings. A listing marked sold reloads the list, so it
// shows the status the web service now holds. Loads settle as reloads of
// one list: an older answer is dropped only once a newer one succeeded, and
// a failure while listings are shown keeps them and reports its message.
class MyListingsBloc : public ListHolder<MyListingsEvent, MyListingsState> {
public:
    MyListingsBloc(std::shared_ptr<GetMyListingsUseCase> getListings, std::shared_ptr<MarkSoldUseCase> markSold);

protected:
    void handle(MyListingsEvent event) override;

private:
    std::shared_ptr<GetMyListingsUseCase> m_getListings;
    std::shared_ptr<MarkSoldUseCase> m_markSold;
};

} // namespace kiru
