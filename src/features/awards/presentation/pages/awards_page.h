#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/awards/domain/entities/award_entity.h"
#include "features/awards/presentation/states/awards_state.h"

class QShowEvent;

namespace kiru {

class AwardsListBloc;
class KiruAppBar;
class StatusBody;

// The award "/awards" opens: the best ranked (voting open or "voting"
// first, then "active", then "completed", anything else last; the newest
// year first within a rank; the service's order on a tie), when its id is
// above 0.
std::optional<int> pickPublicAwardId(const QList<AwardListItemEntity> &items);

// "/awards": no list of its own. It loads the awards and gives way to the
// page of the one that matters now ("/awards/<id>", replacing itself, so
// Back leads to the page before it); without one it says so. F5 reloads.
class AwardsPage : public QWidget {
    Q_OBJECT
public:
    explicit AwardsPage(QWidget *parent = nullptr);
    ~AwardsPage() override;

    AwardsListBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void forward();

    std::shared_ptr<AwardsListBloc> m_bloc;
    StatusBody *m_status;
    KiruAppBar *m_appBar = nullptr;
    AwardsListStatus m_lastStatus = AwardsListStatus::initial;
    // The award to open once this page is on show again.
    std::optional<int> m_pendingAwardId;
};

} // namespace kiru
