#pragma once

#include <QFrame>
#include <functional>

#include "features/books/domain/entities/book_entity.h"

class QPushButton;

namespace kiru {

// What the seller card offers; the detail page runs them.
struct SellerCardActions {
    std::function<void()> openProfile;
    std::function<void()> call;
    std::function<void()> sendSms;
    std::function<void()> expressInterest;
    std::function<void()> signIn;
};

// The seller of a listing: the name (opening the public profile when the
// seller is known), the bookstore mark, and for a signed-in reader the city
// and address, "Phone verified" and the contact buttons (none for the
// owner). A signed-out reader sees a sign-in prompt instead: contact
// details are never shown to a guest.
class SellerCard : public QFrame {
    Q_OBJECT
public:
    SellerCard(const BookEntity &book, bool signedIn, bool isOwner, SellerCardActions actions,
               QWidget *parent = nullptr);

    // The name as shown ("KiruBooks seller" when the listing has none).
    static QString sellerNameOf(const BookEntity &book);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kiru
