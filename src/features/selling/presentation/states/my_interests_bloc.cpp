/*
 * Loads the listings the user is interested in and removes single ones, each event becoming a load
 * or an act of ListHolder. Both get the call to make and a step that writes its result into the
 * state.
 */
#include "features/selling/presentation/states/my_interests_bloc.h"

#include "features/selling/domain/usecases/get_my_interests_use_case.h"
#include "features/selling/domain/usecases/remove_interest_use_case.h"

namespace kiru {

// The statuses go by position as loading, success and failure; they share one type, so a swapped
// pair would still compile.
MyInterestsBloc::MyInterestsBloc(std::shared_ptr<GetMyInterestsUseCase> getInterests,
                                 std::shared_ptr<RemoveInterestUseCase> removeInterest)
    : ListHolder({MyInterestsStatus::Loading, MyInterestsStatus::Success, MyInterestsStatus::Failure}),
      m_getInterests(std::move(getInterests)), m_removeInterest(std::move(removeInterest))
{
}

void MyInterestsBloc::handle(MyInterestsEvent event)
{
    std::visit(
        Overloaded{
            [this](MyInterestsLoadRequested &request) {
                load(
                    request.quiet, [getInterests = m_getInterests] { return getInterests->call(); },
                    [](MyInterestsState &shown, const QList<BuyerInterestEntity> &items) { shown.items = items; });
            },
            [this](MyInterestsRemoveRequested &e) {
                const int bookId = e.bookId;
                act([removeInterest = m_removeInterest, bookId] { return removeInterest->call(bookId); },
                    [bookId](MyInterestsState &done, const Unit &) {
                        // Edits the list in place: removing 7 from 3, 7, 9 leaves 3, 9, and an id
                        // no longer listed changes nothing.
                        done.items.removeIf(
                            [bookId](const BuyerInterestEntity &item) { return item.bookId == bookId; });
                    });
            },
        },
        event);
}

} // namespace kiru
