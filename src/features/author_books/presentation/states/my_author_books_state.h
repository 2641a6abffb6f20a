#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/utils/refresh_notice.h"
#include "features/author_books/domain/entities/author_book_entity.h"

namespace kiru {

enum class MyAuthorBooksStatus { initial, loading, success, failure };

struct MyAuthorBooksState {
    MyAuthorBooksStatus status = MyAuthorBooksStatus::initial;
    QList<AuthorBookEntity> items; // in the web service's order; kept while a reload runs
    bool isAuthor = false;
    std::optional<QString> errorMessage; // of a failed load
    RefreshNotice refreshNotice;         // a reload that failed while the books were shown

    bool operator==(const MyAuthorBooksState &) const = default;
};

struct MyAuthorBooksLoadRequested {
    bool quiet = false; // no loading view over the books shown
    bool operator==(const MyAuthorBooksLoadRequested &) const = default;
};

} // namespace kiru
