#pragma once

#include <QWidget>

#include "features/catalog/presentation/pages/author_book_pages.h"

namespace kiru {

// "List Your Books": the author programme and the ways into it
// (registration, the author's catalogue, a new book, a presale campaign).
// It reads no state; every button is always enabled.
class ShopFromAuthorsRegistrationTab : public QWidget {
    Q_OBJECT
public:
    explicit ShopFromAuthorsRegistrationTab(AuthorBookPages authorPages, QWidget *parent = nullptr);

private:
    QWidget *buildBanner();
    QWidget *buildActions();

    AuthorBookPages m_authorPages;
};

} // namespace kiru
