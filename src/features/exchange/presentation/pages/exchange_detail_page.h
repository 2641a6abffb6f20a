#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/exchange/domain/entities/exchange_entities.h"
#include "features/exchange/presentation/widgets/exchange_detail_body.h"

class QShowEvent;

namespace kiru {

class AccountSession;
class ExchangeDetailBloc;
class KiruAppBar;
class ModerationMenuButton;
class StatusBody;

// One swap listing. A visitor makes an offer (signed in: a dialog asking
// for the book given; signed out: through sign-in back to this page); the
// owner cancels the listing, after which the page closes. The report menu
// appears once the swap has loaded.
class ExchangeDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit ExchangeDetailPage(int exchangeId, QWidget *parent = nullptr);
    ~ExchangeDetailPage() override;

    int exchangeId() const { return m_id; }
    ExchangeDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    KiruAppBar *appBar() const { return m_appBar; }
    // The loaded swap's body, else null.
    ExchangeDetailBody *body() const;
    // The report menu, null until the swap has loaded.
    ModerationMenuButton *moderationMenu() const { return m_moderation; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow();
    void render();
    QCoro::Task<> makeOffer();

    int m_id;
    std::shared_ptr<ExchangeDetailBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    KiruAppBar *m_appBar;
    StatusBody *m_status;
    ModerationMenuButton *m_moderation = nullptr;
    QPointer<ExchangeDetailBody> m_body;
    ExchangeDetailEntity m_shownExchange;
    std::optional<QString> m_seenActionMessage;
    bool m_seenCancelled = false;
    bool m_closing = false;
};

} // namespace kiru
