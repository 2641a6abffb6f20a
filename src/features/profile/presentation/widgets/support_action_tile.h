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

    // The icon in another colour than navy (a red one for a destructive row).
    void setIconColor(const QColor &colour);
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;

private:
    char16_t m_icon;
    QLabel *m_glyph;
    QLabel *m_title;
    QLabel *m_subtitle;
};

} // namespace kiru
