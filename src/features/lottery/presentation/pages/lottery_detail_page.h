#pragma once

#include <QWidget>
#include <functional>

#include "features/lottery/domain/entities/lottery_entity.h"

class QPushButton;
class QShowEvent;

namespace kiru {

class KiruAppBar;

// "Book draw": one draw as it was when its tile was tapped, with the busy
// flag of that moment (it does not follow the lottery's state). Its
// "Book free ticket" closes the page first and then runs `onBook`, so the
// outcome is seen on the lottery page.
class LotteryDetailPage : public QWidget {
    Q_OBJECT
public:
    LotteryDetailPage(LotteryDrawEntity draw, bool busy, std::function<void()> onBook, QWidget *parent = nullptr);

    // The booking button, when the draw offers one.
    QPushButton *bookButton() const { return m_book; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *buildAction();
    void book();

    LotteryDrawEntity m_draw;
    bool m_busy;
    std::function<void()> m_onBook;
    KiruAppBar *m_appBar;
    QPushButton *m_book = nullptr;
};

} // namespace kiru
