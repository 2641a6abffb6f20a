#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/list_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/catalog/domain/entities/catalog_entities.h"

namespace kiru {

class GetAuthorsUseCase;

enum class AuthorsStatus { Initial, Loading, Success, Failure };

struct AuthorsState {
    AuthorsStatus status = AuthorsStatus::Initial;
    QList<AuthorListItemEntity> items; // of the last successful load
    std::optional<QString> errorMessage;
    QString search;              // the text of the last request
    RefreshNotice refreshNotice; // a reload that failed while authors were shown

    bool operator==(const AuthorsState &) const = default;
};

struct AuthorsLoadRequested {
    QString search;
    bool operator==(const AuthorsLoadRequested &) const = default;
};
struct AuthorsRefreshRequested {
    QString search;
    bool quiet = false; // no loading state over the authors shown
    bool operator==(const AuthorsRefreshRequested &) const = default;
};

using AuthorsEvent = std::variant<AuthorsLoadRequested, AuthorsRefreshRequested>;

// The author directory, searched on the server. Another text is another
// question: the answers still to come for the texts before it are dropped,
// so a slow reply never replaces the list the user typed for. The same text
// asked again is a reload and settles through LatestRequest: a failed one
// never hides the authors shown.
class AuthorsBloc : public ListHolder<AuthorsEvent, AuthorsState> {
public:
    explicit AuthorsBloc(std::shared_ptr<GetAuthorsUseCase> getAuthors);

protected:
    void handle(AuthorsEvent event) override;

private:
    void loadAuthors(const QString &search, bool quiet);

    std::shared_ptr<GetAuthorsUseCase> m_getAuthors;
};

} // namespace kiru
