#pragma once

#include <QWidget>
#include <optional>

class QLabel;

namespace kiru {

class KiruBrandIcon;

// The empty state of a screen: centred, an icon (or the faded brand icon
// when none is given) over the message, both in slate.
class EmptyView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyView(const QString &message, std::optional<char16_t> icon = std::nullopt, QWidget *parent = nullptr);

    QString message() const;
    bool showsBrandIcon() const { return m_brand != nullptr; }
    KiruBrandIcon *brandIcon() const { return m_brand; }

private:
    QLabel *m_message;
    KiruBrandIcon *m_brand = nullptr;
};

} // namespace kiru
