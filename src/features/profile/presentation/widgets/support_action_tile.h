#pragma once

#include "core/widgets/forms/tile_button.h"

class QLabel;

namespace kiru {

// One way to reach support or a further page: a navy icon, a title over a
// grey subtitle, and a chevron when it leads to another screen. Emits
// clicked when pressed.
class SupportActionTile : public TileButton {
    Q_OBJECT
public:
    SupportActionTile(char16_t icon, const QString &title, const QString &subtitle, bool chevron = true,
                      QWidget *parent = nullptr);

    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
};

} // namespace kiru
