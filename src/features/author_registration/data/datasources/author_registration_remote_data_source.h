#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/network/api_client.h"
#include "core/utils/key_values.h"
#include "features/author_registration/domain/entities/author_registration_entity.h"

namespace kiru {

// The application to become an author on the web service. Every operation
// returns its value or throws: RequestError from the client, or AppException
// with the reply's `message` (else its `error`, else the operation's own text).
class AuthorRegistrationRemoteDataSource {
public:
    virtual ~AuthorRegistrationRemoteDataSource() = default;

    virtual QCoro::Task<AuthorRegistrationStatusResult> getStatus() = 0;
    virtual QCoro::Task<> submit(AuthorRegistrationSubmitParams params) = 0;
};

class AuthorRegistrationRemoteDataSourceImpl : public AuthorRegistrationRemoteDataSource {
public:
    explicit AuthorRegistrationRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<AuthorRegistrationStatusResult> getStatus() override;
    QCoro::Task<> submit(AuthorRegistrationSubmitParams params) override;

    // The status reply read: the application when `registration` is an
    // object, and whether a new one may be sent.
    static AuthorRegistrationStatusResult statusOf(const QJsonObject &reply);
    // The text fields of a submit in the order the web service reads them:
    // the personal fields, then each book's indexed fields, book after book.
    static KeyValues submitFields(const AuthorRegistrationSubmitParams &params);
    // The files of a submit: `id_card`, then `book_cover_images[i]` per book.
    static MultipartFiles submitFiles(const AuthorRegistrationSubmitParams &params);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
