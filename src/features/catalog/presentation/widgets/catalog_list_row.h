#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/theme/text_style.h"

class QLabel;

#include "features/catalog/domain/entities/catalog_item_entity.h"

namespace kiru {

// A plain, wrapping text of a catalogue card in a style.
QLabel *catalogCardText(const QString &text, const TextStyle &style, const QString &objectName);

// The grey line under a catalogue row's names: category, edition, "Rare",
// the most a buyer pays and the city, those present, joined by " · ".
QString catalogRowMeta(const CatalogItemEntity &item);

// One catalogue row as a flat card: a small cover (or a book icon), the
// title, the name with its verification mark and the grey meta line.
QWidget *catalogListRow(const CatalogItemEntity &item, std::function<void()> onTap);

} // namespace kiru
