#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/events/presentation/states/events_state.h"
#include "features/events/presentation/widgets/event_detail_body.h"

class QShowEvent;
class QToolButton;

namespace kiru {

class AccountSession;
class EventDetailBloc;
class KiruAppBar;
class ModerationMenuButton;
class StatusBody;

// One event: its countdown, chips, description and the attendance section;
// "Edit event" for its creator and the report menu in the app bar. Open to
// guests: attending takes a guest to sign-in first, back to this event.
// F5 reloads.
class EventDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit EventDetailPage(int id, QWidget *parent = nullptr);
    ~EventDetailPage() override;

    int id() const { return m_id; }
    EventDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    EventDetailBody *body() const { return m_body; }
    QToolButton *editButton() const { return m_edit; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void attend(const QString &action);
    bool showsEventOf(const EventDetailState &state) const;
    int signedInUserId() const;

    int m_id;
    std::shared_ptr<EventDetailBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    KiruAppBar *m_appBar;
    QToolButton *m_edit;
    ModerationMenuButton *m_moderation;
    StatusBody *m_status;
    QPointer<EventDetailBody> m_body;
    std::optional<QString> m_shownActionMessage;
};

} // namespace kiru
