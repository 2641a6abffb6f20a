#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/selling/presentation/states/book_sell_state.h"

namespace kiru {

class CreateOrUpdateListingUseCase;
class GetBookDetailsUseCase;

// The sell form's work with the web service: loading the listing to edit
// and saving a new or changed listing.
class BookSellBloc : public Bloc<BookSellEvent, BookSellState> {
public:
    BookSellBloc(std::shared_ptr<GetBookDetailsUseCase> getBookDetails,
                 std::shared_ptr<CreateOrUpdateListingUseCase> createOrUpdate);

protected:
    void handle(BookSellEvent event) override;

private:
    QCoro::Task<> onLoadForEdit(BookSellLoadForEditRequested event);
    QCoro::Task<> onSubmit(BookSellSubmitRequested event);
    BookSellState withStatus(BookSellStatus status) const;
    void emitFailure(const QString &message);

    std::shared_ptr<GetBookDetailsUseCase> m_getBookDetails;
    std::shared_ptr<CreateOrUpdateListingUseCase> m_createOrUpdate;
};

} // namespace kiru
