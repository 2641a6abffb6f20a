#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/theme/text_style.h"

class QPainter;

namespace kiru {

// "author" and "bookstore" are the verification kinds; any other text (or
// none) means not verified.
bool isVerifiedKind(const std::optional<QString> &kind);
// The size of the mark beside a name in a style: the font size minus 1,
// kept between 11 and 18.
qreal verificationMarkSize(const TextStyle &style);
// "Verified Bookstore" for the kind "bookstore", else "Verified Author".
QString verificationTooltip(const QString &kind);
// Paints the mark: the amber cart for "bookstore", the navy rosette otherwise.
void paintVerificationMark(QPainter &painter, const QRectF &box, const QString &kind);

// The verified-author or verified-bookstore mark.
class VerificationMark : public QWidget {
    Q_OBJECT
public:
    explicit VerificationMark(const QString &kind, qreal size, QWidget *parent = nullptr);
    QString kind() const { return m_kind; }
    bool isBookstore() const { return m_kind == QLatin1String("bookstore"); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_kind;
    qreal m_size;
};

} // namespace kiru
