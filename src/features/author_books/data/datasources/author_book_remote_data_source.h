#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/utils/key_values.h"
#include "features/author_books/domain/entities/author_book_entity.h"
#include "features/author_books/domain/entities/author_book_form_params.h"

namespace kiru {

class ApiClient;

// The author's own catalogue on the web service. Every operation returns its
// value or throws: RequestError from the client, AppException with the
// reply's `message` (else its `error`, else the operation's own text), or
// FormatError for a reply of the wrong shape.
class AuthorBookRemoteDataSource {
public:
    virtual ~AuthorBookRemoteDataSource() = default;

    virtual QCoro::Task<MyAuthorBooks> getMyAuthorBooks() = 0;
    virtual QCoro::Task<AuthorBookEntity> getAuthorBook(int id) = 0;
    // The id of the saved book (above 0).
    virtual QCoro::Task<int> createOrUpdateAuthorBook(AuthorBookFormParams params) = 0;
};

class AuthorBookRemoteDataSourceImpl : public AuthorBookRemoteDataSource {
public:
    explicit AuthorBookRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<MyAuthorBooks> getMyAuthorBooks() override;
    QCoro::Task<AuthorBookEntity> getAuthorBook(int id) override;
    QCoro::Task<int> createOrUpdateAuthorBook(AuthorBookFormParams params) override;

    // The members of a save in the order the web service documents them;
    // as JSON the numbers stay numbers, as multipart fields every value is
    // text (public for the tests of the exact request).
    static KeyValues saveFields(const AuthorBookFormParams &params, bool asJson);
    // The text of a failed reply: its `message` when present and not null
    // (an empty one too), else its `error` on the same terms, else `fallback`.
    static QString failureText(const QJsonObject &reply, const QString &fallback);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
