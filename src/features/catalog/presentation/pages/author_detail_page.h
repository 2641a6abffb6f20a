#pragma once

#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/catalog/presentation/states/author_detail_bloc.h"

namespace kiru {

class StatusBody;

// One author: the header with the avatar and name, the "About" text and the
// author's related content. An id of 0 or below asks nothing, says "Not
// found" and places no related content. F5 reloads.
class AuthorDetailPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit AuthorDetailPage(int authorId, QWidget *parent = nullptr);
    ~AuthorDetailPage() override;

    int authorId() const { return m_authorId; }
    AuthorDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }

private:
    void render();
    void reload();
    QWidget *buildContent(const AuthorDetailEntity &author);

    int m_authorId;
    std::shared_ptr<AuthorDetailBloc> m_bloc;
    StatusBody *m_status;
    std::optional<AuthorDetailEntity> m_shown;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
