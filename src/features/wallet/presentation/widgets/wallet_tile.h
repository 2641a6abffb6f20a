#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

namespace kiru {

// One row of the wallet page: an optional navy icon, a title over a grey
// subtitle, and an optional trailing text (a transaction's amount).
class WalletTile : public QWidget {
    Q_OBJECT
public:
    // `icon` 0 shows none; an empty subtitle is left out.
    WalletTile(char16_t icon, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    void setTrailing(const QString &text, const QColor &colour);

    QString title() const;
    QString subtitle() const;
    QString trailing() const;
    QColor trailingColor() const;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    QLabel *m_trailing = nullptr;
    QColor m_trailingColor;
};

// A white card holding rows with a hairline between them.
class WalletTileCard : public QFrame {
    Q_OBJECT
public:
    explicit WalletTileCard(QWidget *parent = nullptr);

    void addTile(QWidget *tile);

private:
    int m_rows = 0;
};

} // namespace kiru
