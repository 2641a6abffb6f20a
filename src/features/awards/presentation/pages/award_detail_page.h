#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/awards/presentation/states/awards_state.h"
#include "features/awards/presentation/widgets/award_body.h"

class QShowEvent;

namespace kiru {

class AccountSession;
class AwardDetailBloc;
class KiruAppBar;
class StatusBody;

// One award ("/awards/<id>") with its categories and nominees. Open to
// guests: "Vote now" takes a guest to sign-in (back to this award), asks a
// signed-in user to confirm, then votes; the outcome shows in a snack bar
// and an accepted vote reloads the award. F5 reloads.
class AwardDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit AwardDetailPage(int awardId, QWidget *parent = nullptr);
    ~AwardDetailPage() override;

    int awardId() const { return m_awardId; }
    AwardDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    AwardBody *body() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void reload();
    QCoro::Task<> vote(int categoryId, int nomineeId);

    int m_awardId;
    std::shared_ptr<AwardDetailBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    StatusBody *m_status;
    KiruAppBar *m_appBar = nullptr;
    QPointer<AwardBody> m_body;
    std::optional<QString> m_shownActionMessage;
};

} // namespace kiru
