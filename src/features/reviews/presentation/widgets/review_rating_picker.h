#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kiru {

// A row of five star buttons and the rating as "4/5": a tap on star n sets
// the rating to n. Stars up to the rating are filled, the rest outlined.
class ReviewRatingPicker : public QWidget {
    Q_OBJECT
public:
    explicit ReviewRatingPicker(int rating = 5, QWidget *parent = nullptr);

    int rating() const { return m_rating; }
    void setRating(int rating);
    // Star n, from 1 to 5.
    QToolButton *star(int n) const { return m_stars.value(n - 1); }
    QString ratingText() const;

    // "1 star", "2 stars", ...
    static QString starName(int n);

Q_SIGNALS:
    void ratingChanged(int rating);

private:
    void refresh();

    int m_rating;
    QList<QToolButton *> m_stars;
    QLabel *m_value = nullptr;
};

} // namespace kiru
