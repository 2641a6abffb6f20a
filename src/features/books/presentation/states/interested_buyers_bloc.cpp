#include "features/books/presentation/states/interested_buyers_bloc.h"

#include "features/books/domain/usecases/get_interested_buyers_use_case.h"

namespace kiru {

InterestedBuyersBloc::InterestedBuyersBloc(std::shared_ptr<GetInterestedBuyersUseCase> getBuyers)
    : m_getBuyers(std::move(getBuyers))
{
}

void InterestedBuyersBloc::handle(InterestedBuyersEvent event)
{
    std::visit(Overloaded{[this](InterestedBuyersLoadRequested &e) { onLoad(e); }}, event);
}

QCoro::Task<> InterestedBuyersBloc::onLoad(InterestedBuyersLoadRequested event)
{
    auto self = keepAlive();
    InterestedBuyersState loading = state();
    loading.status = InterestedBuyersStatus::Loading;
    if (event.bookId)
        loading.bookId = event.bookId;
    loading.errorMessage.reset();
    emit(loading);

    const std::optional<int> bookId = event.bookId;
    const Result<QList<InterestedBuyerEntity>> result = co_await m_getBuyers->call(bookId);
    InterestedBuyersState done = state();
    done.errorMessage.reset();
    if (result.isLeft()) {
        done.status = InterestedBuyersStatus::Failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = InterestedBuyersStatus::Success;
        done.items = result.right();
    }
    emit(done);
}

} // namespace kiru
