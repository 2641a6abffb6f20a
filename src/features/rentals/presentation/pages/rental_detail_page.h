#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/rentals/domain/entities/rental_entities.h"

class QShowEvent;

namespace kiru {

class AccountSession;
class KiruAppBar;
class ModerationMenuButton;
class RentalDetailBloc;
class RentalDetailContent;
class StatusBody;

// One offer for rent: its cover and facts, and by case the owner's tools,
// the renter's own request or "Request rental", which continues on the
// deposit page. An id of 0 or below shows "Not found" without asking the
// web service. F5 loads the offer again.
class RentalDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit RentalDetailPage(int id, QWidget *parent = nullptr);
    ~RentalDetailPage() override;

    int id() const { return m_id; }
    std::shared_ptr<RentalDetailBloc> bloc() const { return m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    KiruAppBar *appBar() const { return m_appBar; }
    ModerationMenuButton *moderationMenu() const { return m_moderation; }
    // The offer on show, else null.
    RentalDetailContent *content() const;
    void reload();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void requestRentalPressed();
    QCoro::Task<> requestRental();
    void openAuthed(const QString &location);

    int m_id;
    std::shared_ptr<RentalDetailBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    KiruAppBar *m_appBar;
    ModerationMenuButton *m_moderation;
    StatusBody *m_status;
    QPointer<RentalDetailContent> m_content;
    std::optional<RentalDetailEntity> m_shown;
    std::optional<QString> m_lastRequestMessage;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
