#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace kiru {

// The author's own catalogue pages, built by whoever knows them (the app's
// route tables): the catalogue pages open them without linking their
// feature. A builder that is not set opens nothing.
struct AuthorBookPages {
    std::function<QWidget *()> myBooks{};
    // The author book form: a new book without an id, else that book.
    std::function<QWidget *(std::optional<int> bookId)> form{};
};

} // namespace kiru
