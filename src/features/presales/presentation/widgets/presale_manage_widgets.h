#pragma once

#include <QWidget>

#include "features/presales/domain/entities/presale_entities.h"

namespace kiru {

// What the author has been paid and holds: the locked funds, the advance and
// the full payment (an absent amount counts 0).
double presaleTotalPaid(const PresaleEntity &presale);

// The campaign's summary card: the title, "Status: …" and the five figures.
QWidget *presaleSummaryCard(const PresaleEntity &presale);

// One buyer order: the buyer (or "Buyer #<id>"), "Qty 2 · ETB 700.00" and the
// payment status in a pill (green when paid).
QWidget *presaleAuthorOrderTile(const PresaleOrderEntity &order);

} // namespace kiru
