#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/widgets/sheet_panel.h"

namespace kiru {

// The sheet that asks where the ID card comes from: a photo ("image") or a
// PDF document ("pdf"). Each row picks at once.
class IdCardSourceSheet : public SheetPanel {
    Q_OBJECT
public:
    static constexpr const char *kImage = "image";
    static constexpr const char *kPdf = "pdf";

    explicit IdCardSourceSheet(QWidget *parent = nullptr);

Q_SIGNALS:
    void chosen(const QString &source);
};

// Opens the sheet over the window of `context`; `done` gets "image", "pdf",
// or nothing when the sheet was dismissed.
void showIdCardSourceSheet(QWidget *context, std::function<void(std::optional<QString>)> done);

} // namespace kiru
