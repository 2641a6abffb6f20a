#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/catalog/presentation/pages/author_book_pages.h"
#include "features/catalog/presentation/states/new_released_detail_bloc.h"
#include "features/catalog/presentation/widgets/new_release_order_block.h"

namespace kiru {

class StatusBody;

// One new release: cover, title, credit, price and description, with the
// order of a signed copy for readers and "Edit this listing" for the owner,
// then the related content of its author book when it has one.
// An id of 0 or below asks nothing and says "Not found". F5 reloads.
class NewReleasedDetailPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit NewReleasedDetailPage(int id, AuthorBookPages authorPages = {}, QWidget *parent = nullptr);
    ~NewReleasedDetailPage() override;

    int releaseId() const { return m_id; }
    NewReleasedDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    // The order block on show, else null (the owner has none).
    NewReleaseOrderBlock *orderBlock() const { return m_order; }

private:
    void follow();
    void render();
    void reload();
    QWidget *buildContent(const NewReleasedEntity &release);

    int m_id;
    AuthorBookPages m_authorPages;
    std::shared_ptr<NewReleasedDetailBloc> m_bloc;
    StatusBody *m_status;
    QPointer<NewReleaseOrderBlock> m_order;
    std::optional<NewReleasedEntity> m_shown;
    int m_toldRefreshFailures = 0;
    std::optional<QString> m_lastOrderMessage;
};

} // namespace kiru
