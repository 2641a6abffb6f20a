#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/catalog/domain/entities/catalog_entities.h"

namespace kiru {

class GetAuthorDetailUseCase;

enum class AuthorDetailStatus { Initial, Loading, Success, Failure };

struct AuthorDetailState {
    AuthorDetailStatus status = AuthorDetailStatus::Initial;
    std::optional<AuthorDetailEntity> author;
    std::optional<QString> errorMessage;
    int authorId = 0; // of the last request
    // A reload that failed while the author was shown.
    RefreshNotice refreshNotice;

    // A new status and author id; the author stays unless given, the message
    // is the one given (so none clears it).
    AuthorDetailState copyWith(AuthorDetailStatus next, int nextAuthorId,
                               std::optional<AuthorDetailEntity> newAuthor = std::nullopt,
                               std::optional<QString> message = std::nullopt) const;

    bool operator==(const AuthorDetailState &) const = default;
};

struct AuthorDetailLoadRequested {
    int authorId = 0;
    bool operator==(const AuthorDetailLoadRequested &) const = default;
};
struct AuthorDetailRefreshRequested {
    int authorId = 0;
    bool operator==(const AuthorDetailRefreshRequested &) const = default;
};

using AuthorDetailEvent = std::variant<AuthorDetailLoadRequested, AuthorDetailRefreshRequested>;

// One author's page. An id of 0 or below asks nothing and changes nothing;
// the newest load wins.
class AuthorDetailBloc : public Bloc<AuthorDetailEvent, AuthorDetailState> {
public:
    explicit AuthorDetailBloc(std::shared_ptr<GetAuthorDetailUseCase> getAuthor);

protected:
    void handle(AuthorDetailEvent event) override;

private:
    QCoro::Task<> load(int authorId);

    std::shared_ptr<GetAuthorDetailUseCase> m_getAuthor;
    LatestRequest m_loads;
};

} // namespace kiru
