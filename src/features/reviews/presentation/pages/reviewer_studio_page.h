#pragma once

#include <memory>
#include <optional>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/reviews/domain/entities/reviewer_studio_entity.h"

namespace kiru {

class ReviewerStudioBloc;
class StatusBody;

// Where the signed-in reviewer stands: monetized or on the roadmap, the
// rates, this month's earnings per review and the wallet totals. Loads on
// arrival; F5 and the error view's "Retry" load again; shown again after a
// page it opened changed something (a review written), it loads again
// quietly.
class ReviewerStudioPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    explicit ReviewerStudioPage(QWidget *parent = nullptr);
    ~ReviewerStudioPage() override;

    ReviewerStudioBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    void reload();
    void refreshQuietly() override;

private:
    void render();
    QWidget *buildContent(const ReviewerStudioEntity &studio);

    std::shared_ptr<ReviewerStudioBloc> m_bloc;
    StatusBody *m_status;
    std::optional<ReviewerStudioEntity> m_shown;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
