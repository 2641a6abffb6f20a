#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/author_books/presentation/states/author_book_form_state.h"

namespace kiru {

class CreateOrUpdateAuthorBookUseCase;
class GetAuthorBookUseCase;

// The author book form's work with the web service: loading the book to
// edit and saving a new or changed book. A save leaves the loaded book as
// it is.
class AuthorBookFormBloc : public Bloc<AuthorBookFormEvent, AuthorBookFormState> {
public:
    AuthorBookFormBloc(std::shared_ptr<GetAuthorBookUseCase> getBook,
                       std::shared_ptr<CreateOrUpdateAuthorBookUseCase> save);

protected:
    void handle(AuthorBookFormEvent event) override;

private:
    QCoro::Task<> onLoadForEdit(AuthorBookFormLoadForEditRequested event);
    QCoro::Task<> onSubmit(AuthorBookFormSubmitRequested event);
    // The current state without the saved id and the message, as every new
    // state starts.
    AuthorBookFormState next() const;

    std::shared_ptr<GetAuthorBookUseCase> m_getBook;
    std::shared_ptr<CreateOrUpdateAuthorBookUseCase> m_save;
};

} // namespace kiru
