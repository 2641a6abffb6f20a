#pragma once

#include <QWidget>

#include "features/exchange/domain/entities/exchange_entities.h"

class QPushButton;

namespace kiru {

class BookCoverImage;

// The loaded swap in one scrolling column: the cover, the title, the
// author, a line of facts, the description, the books wanted in return and
// one action: "Cancel listing" for the owner, "Make offer" for everyone
// else. It only asks, through its signals; the page acts.
class ExchangeDetailBody : public QWidget {
    Q_OBJECT
public:
    explicit ExchangeDetailBody(const ExchangeDetailEntity &exchange, QWidget *parent = nullptr);

    // While an offer or a cancel runs: the button is disabled and says so.
    void setBusy(bool busy);
    QPushButton *actionButton() const { return m_action; }
    BookCoverImage *cover() const { return m_cover; }
    bool isOwnerView() const { return m_owner; }

Q_SIGNALS:
    void offerPressed();
    void cancelPressed();

private:
    QPushButton *m_action = nullptr;
    BookCoverImage *m_cover = nullptr;
    bool m_owner = false;
};

} // namespace kiru
