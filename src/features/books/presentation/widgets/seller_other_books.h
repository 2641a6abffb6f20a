#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "features/books/domain/entities/book_entity.h"

class QLabel;
class QScrollArea;

namespace kiru {

// The seller's other listings on the detail page: a small progress indicator
// while they load, a line when there are none, else a horizontal strip of
// tiles (cover, category, title, price) that open their listing.
class SellerOtherBooks : public QWidget {
    Q_OBJECT
public:
    explicit SellerOtherBooks(std::function<void(int bookId)> open, QWidget *parent = nullptr);

    // Rebuilds only when the loading flag or the listings change.
    void setListings(bool loading, const QList<BookEntity> &books);

    bool showsProgress() const;
    bool showsNone() const;
    int tileCount() const;
    // The tile of a listing, for tests and keyboard focus.
    QWidget *tile(int index) const;

private:
    void clear();

    std::function<void(int)> m_open;
    QWidget *m_current = nullptr;
    QList<QWidget *> m_tiles;
    bool m_loading = false;
    QList<BookEntity> m_books;
    bool m_shown = false;
};

} // namespace kiru
