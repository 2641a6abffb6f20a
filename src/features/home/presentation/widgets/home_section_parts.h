#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <optional>

#include "core/theme/text_style.h"
#include "features/books/domain/entities/book_entity.h"

class QLabel;

namespace kiru {

// From this window width the home page is wide: slides in the "Discover
// Books" grid and the footer, no search band or services row.
inline constexpr int kHomeWideWidth = 900;
bool isHomeWide(const QWidget *widget);

// The home page's two faces: the body sans-serif (13, regular unless
// given) and the bold display serif.
TextStyle homeOpenSans(qreal size = 13, int weight = QFont::Normal, const QColor &color = QColor(),
                       qreal lineHeight = 0);
TextStyle homePlayfair(qreal size, const QColor &color = QColor());

// Where a tap on a book of the home page leads: "/new-released/<id>" for a
// new-release teaser, "/books/<id>" for a listing, none without a usable id.
std::optional<QString> homeBookLocation(const BookEntity &book);
void openHomeBook(QWidget *from, const BookEntity &book);

// A category's colour: six hex digits, with or without "#", in either case;
// navy for anything else.
QColor homeCategoryColor(const std::optional<QString> &color);
// A category's icon from its name (and, failing that, its icon hint).
char16_t homeCategoryIcon(const QString &name, const std::optional<QString> &icon);
// How many of a review's five stars are filled: the rating rounded, halves
// away from zero, kept within 0 to 5.
int homeFilledStars(const std::optional<double> &rating);

// The title block of every section: the title centred in the display face,
// a short navy-to-amber bar, and the subtitle.
class HomeSectionTitle : public QWidget {
    Q_OBJECT
public:
    HomeSectionTitle(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
};

// A card of the home page's rows: rounded white with a soft shadow, a tap
// action, and a name for screen readers. Subclasses paint their content
// inside contentRect().
class HomeCardButton : public QAbstractButton {
    Q_OBJECT
public:
    HomeCardButton(const QString &accessibleName, qreal radius, QWidget *parent = nullptr);

protected:
    // The card's box inside the room left for its shadow.
    QRectF cardRect() const;
    void paintCard(QPainter &painter) const;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
};

// A small white pill with heavy letters ("POST", "EVENT", "NEW").
void paintHomeKindBadge(QPainter &painter, const QPointF &topLeft, const QString &text, const QColor &textColor,
                        const QColor &fill);

// Lays a button of the text style (navy) with an optional icon.
QAbstractButton *homeTextButton(const QString &label, std::optional<char16_t> icon, QWidget *parent = nullptr);

} // namespace kiru
