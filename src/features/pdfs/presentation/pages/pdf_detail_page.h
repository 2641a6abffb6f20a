#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"

class QToolButton;

namespace kiru {

class PdfDetailBloc;
class StatusBody;

// One PDF with what the user may do with it. "Refresh access" (and F5)
// loads it again, so a purchase made on the website shows.
class PdfDetailPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit PdfDetailPage(int id, QWidget *parent = nullptr);
    ~PdfDetailPage() override;

    int id() const { return m_id; }
    PdfDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_body; }
    QToolButton *refreshButton() const { return m_refresh; }
    void reload();

private:
    void render();
    QWidget *buildContent();
    void openReader();
    QCoro::Task<> purchase();
    QCoro::Task<> download();

    int m_id;
    std::shared_ptr<PdfDetailBloc> m_bloc;
    StatusBody *m_body;
    QToolButton *m_refresh;
};

} // namespace kiru
