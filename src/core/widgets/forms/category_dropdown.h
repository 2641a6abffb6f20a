#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/listing_dropdown.h"

namespace kiru {

// The category drop-down of listing forms: it offers the built-in list at
// once and switches to the web service's categories when they arrive.
// Whatever goes wrong while loading, it quietly keeps the built-in list.
class CategoryDropdown : public ListingDropdown {
    Q_OBJECT
public:
    CategoryDropdown(std::optional<QString> value, bool required, std::function<void(const QString &)> onChanged = {},
                     QWidget *parent = nullptr);

    bool isLoaded() const { return m_loaded; }

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();

    bool m_loaded = false;
};

} // namespace kiru
