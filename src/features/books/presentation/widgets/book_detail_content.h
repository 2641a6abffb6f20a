#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "features/books/domain/entities/book_entity.h"

namespace kiru {

class BookPhotoGallery;
class SellerOtherBooks;

// The loaded book detail screen under the app bar: the status banner, the
// photos, title, author, price, facts and description, the related content
// the page hands in (kept by the page across rebuilds), the seller card,
// the share row, the owner's tools or "Message seller", and the seller's
// other listings. It shows one listing as the signed-in reader (or guest)
// sees it and asks the page to act through its signals.
class BookDetailContent : public QWidget {
    Q_OBJECT
public:
    // `related` (may be null) is placed between the description and the
    // seller; the content takes it as a child.
    BookDetailContent(const BookEntity &book, bool signedIn, bool isOwner, QWidget *related = nullptr,
                      QWidget *parent = nullptr);

    BookPhotoGallery *gallery() const;
    // The seller's other listings; null when the seller is not known.
    SellerOtherBooks *otherBooks() const;

Q_SIGNALS:
    void shareRequested();
    void copyLinkRequested();
    void launchRequested(const QUrl &url);
    void messageSellerRequested();
    void interestRequested();
    void editRequested();
    void buyersRequested();
    void sellerProfileRequested(int sellerId);
    void signInRequested();
    void bookRequested(int bookId);

private:
    QWidget *buildActions(bool isOwner);
    QWidget *buildShareRow(const BookEntity &book);

    QPointer<BookPhotoGallery> m_gallery;
    QPointer<SellerOtherBooks> m_otherBooks;
};

} // namespace kiru
