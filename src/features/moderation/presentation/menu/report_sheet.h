#pragma once

#include <QFrame>
#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/moderation/domain/entities/report_reason.h"

class QButtonGroup;
class QRadioButton;
class QScrollArea;

namespace kiru {

class CustomButton;
class KiruTextField;
class ModalBottomSheet;

// The "Report content" sheet: the reasons to pick from, optional details and
// "Submit report". It sends the report itself and stays open until the web
// service has taken it; a refusal keeps the reason and the details for
// another try.
class ReportSheet : public QFrame {
    Q_OBJECT
public:
    explicit ReportSheet(ReportTarget target, QWidget *parent = nullptr);

    const QList<QRadioButton *> &reasonButtons() const { return m_reasons; }
    KiruTextField *detailsField() const { return m_details; }
    CustomButton *submitButton() const { return m_submit; }
    bool isBusy() const { return m_busy; }
    std::optional<ReportReason> chosenReason() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The web service took the report; `replyText` is its answer.
    void reported(const QString &replyText);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> submit();
    void setBusy(bool busy);

    ReportTarget m_target;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QButtonGroup *m_group;
    QList<QRadioButton *> m_reasons;
    KiruTextField *m_details = nullptr;
    CustomButton *m_submit = nullptr;
    bool m_busy = false;
};

// Opens the report sheet for `target` over the window of `context`. `done`
// runs once: true after the report was sent (its reply then shows in a snack
// bar), false when the sheet was closed without one (Esc, a click beside
// it). A reply that comes after the sheet closed is dropped.
ModalBottomSheet *showReportSheet(QWidget *context, ReportTarget target, std::function<void(bool)> done = {});

} // namespace kiru
