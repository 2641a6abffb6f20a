/*
 * The state and the events of the author book form. Loading a book and saving it are tracked by
 * two separate statuses in one state, and the two events, joined in a variant, each start one of
 * these tasks.
 */
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "features/author_books/domain/entities/author_book_entity.h"
#include "features/author_books/domain/entities/author_book_form_params.h"

namespace kiru {

enum class AuthorBookFormLoadStatus { initial, loading, ready, failure };
enum class AuthorBookFormSubmitStatus { idle, submitting, success, failure };

struct AuthorBookFormState {
    // Apart from submitStatus, so a failed save can be shown while the loaded book still counts as
    // ready.
    AuthorBookFormLoadStatus loadStatus = AuthorBookFormLoadStatus::initial;
    AuthorBookFormSubmitStatus submitStatus = AuthorBookFormSubmitStatus::idle;
    std::optional<AuthorBookEntity> book; // the book loaded for editing
    std::optional<int> savedBookId;       // the id a successful save returned
    std::optional<QString> errorMessage;  // of the last failed load or save

    bool operator==(const AuthorBookFormState &) const = default;
};

struct AuthorBookFormLoadForEditRequested {
    int bookId = 0;
    bool operator==(const AuthorBookFormLoadForEditRequested &) const = default;
};

struct AuthorBookFormSubmitRequested {
    AuthorBookFormParams params;
    bool operator==(const AuthorBookFormSubmitRequested &) const = default;
};

using AuthorBookFormEvent = std::variant<AuthorBookFormLoadForEditRequested, AuthorBookFormSubmitRequested>;

} // namespace kiru
