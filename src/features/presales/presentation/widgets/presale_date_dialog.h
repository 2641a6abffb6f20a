#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <optional>

class QCalendarWidget;

namespace kiru {

// The days a campaign's expected publication may fall on, seen from `now`:
// from tomorrow to 1095 days ahead; it opens 30 days ahead unless a day was
// chosen already (kept within the range, for a page left open past
// midnight).
struct PresaleDateRange {
    QDate first;
    QDate last;
    QDate initial;
    static PresaleDateRange from(const QDateTime &now, const std::optional<QDate> &chosen);
};

// Picks the expected publication day of a campaign.
class PresaleDateDialog : public QDialog {
    Q_OBJECT
public:
    PresaleDateDialog(const PresaleDateRange &range, QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return m_calendar; }
    QDate chosen() const;

private:
    QCalendarWidget *m_calendar;
};

} // namespace kiru
