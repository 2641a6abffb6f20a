#pragma once

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/presales/presentation/states/presale_manage_bloc.h"

namespace kiru {

class StatusBody;

// The author's page for one campaign: its figures, the next steps its flags
// allow (submitting for approval, marking publication started, the two payout
// requests) and its buyer orders. Every successful step reloads the page;
// F5 reloads it too.
class ManagePresalePage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit ManagePresalePage(int presaleId, QWidget *parent = nullptr);
    ~ManagePresalePage() override;

    PresaleManageBloc &bloc() const { return *m_bloc; }
    int presaleId() const { return m_presaleId; }
    StatusBody *statusBody() const { return m_status; }
    // The step buttons on show, in their order.
    QList<QPushButton *> actionButtons() const;
    void reload();

private:
    void render();
    QWidget *buildContent(const PresaleManageState &state);
    QWidget *ordersSection(const PresaleManageState &state);
    QPushButton *stepButton(const QString &label, char16_t icon, bool filled, const QString &objectName);
    void askForPayout(bool full);

    int m_presaleId;
    std::shared_ptr<PresaleManageBloc> m_bloc;
    StatusBody *m_status;
    QPointer<QWidget> m_content;
    QList<QPointer<QPushButton>> m_buttons;
    // What the content was built from.
    std::optional<PresaleEntity> m_shownPresale;
    QList<PresaleOrderEntity> m_shownOrders;
    std::optional<QString> m_shownOrdersError;
};

} // namespace kiru
