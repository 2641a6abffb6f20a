#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "features/rentals/domain/entities/rental_entities.h"

class QPushButton;

namespace kiru {

class CatalogBookCard;
class ToggleSwitch;

// What the controls of an offer ask the page to do.
struct MyRentalTileActions {
    std::function<void(int rentalBookId)> open;
    std::function<void(int rentalBookId)> edit;
    // The offer and its status as the tile shows it.
    std::function<void(int rentalBookId, const QString &currentStatus)> toggle;
};

// The status text of an offer: its status, or "" when it has none.
QString myRentalStatusText(const MyRentalEntity &offer);
// The daily rate as the hub shows it ("15 ETB/day"), empty without a rate.
QString myRentalRateText(const MyRentalEntity &offer);

// The edit button and the availability switch of one offer. Bound again in
// place when the state changes, so a click never deletes its own button.
class MyRentalControls : public QWidget {
    Q_OBJECT
public:
    explicit MyRentalControls(MyRentalTileActions actions, QWidget *parent = nullptr);

    // Shows the offer: the switch is on exactly for "available" and stays
    // disabled while its change is in flight.
    void bind(const MyRentalEntity &offer, bool toggling);
    int rentalBookId() const { return m_id; }
    QPushButton *editButton() const { return m_edit; }
    ToggleSwitch *availability() const { return m_switch; }

private:
    MyRentalTileActions m_actions;
    QPushButton *m_edit;
    ToggleSwitch *m_switch;
    int m_id = 0;
    QString m_status;
    bool m_binding = false;
};

// Fills a grid card with an offer; its actions row is the offer's controls.
void bindMyRentalCard(CatalogBookCard &card, const MyRentalEntity &offer, bool toggling,
                      const MyRentalTileActions &actions);

// The row of an offer in the narrow list: cover, title, a line with the
// author, status and rate, and the controls. `controls` is set to them.
QWidget *myRentalRow(const MyRentalEntity &offer, bool toggling, const MyRentalTileActions &actions,
                     MyRentalControls **controls);

} // namespace kiru
