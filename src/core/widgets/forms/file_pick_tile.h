#pragma once

#include <optional>

#include "core/widgets/forms/tile_button.h"

class QLabel;
class QToolButton;

namespace kiru {

class ElidedLabel;

// A tile that opens the form's picker when pressed. Until a file is picked it
// shows the icon, the label and a hint with a chevron; once picked, a green
// check, the file's name and, when the form allows it, a remove button.
class FilePickTile : public TileButton {
    Q_OBJECT
public:
    FilePickTile(const QString &label, char16_t icon, const QString &hint, bool required, QWidget *parent = nullptr);

    // The picked file's name; nothing or an empty text counts as not picked.
    void setFileName(const std::optional<QString> &fileName);
    bool isPicked() const { return m_picked; }
    // Whether a picked file shows the remove button (else the chevron).
    void setClearable(bool clearable);

    QToolButton *removeButton() const { return m_remove; }
    QString secondLine() const;

Q_SIGNALS:
    void clearRequested();

private:
    void restyle();

    char16_t m_icon;
    QString m_hint;
    bool m_picked = false;
    bool m_clearable = false;
    QLabel *m_badge = nullptr;
    ElidedLabel *m_line = nullptr;
    QLabel *m_chevron = nullptr;
    QToolButton *m_remove = nullptr;
};

} // namespace kiru
