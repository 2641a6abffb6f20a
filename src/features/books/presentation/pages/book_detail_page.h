#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/books/presentation/states/book_detail_state.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace kiru {

class AccountSession;
class BookDetailBloc;
class BookPhotoGallery;
class KiruAppBar;
class SellerOtherBooks;

// One used-book listing: photos, title, author, price, facts, description,
// the seller with the ways to reach them, sharing, the owner's tools and the
// seller's other listings. Public: a guest sees everything but the seller's
// contact details.
class BookDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit BookDetailPage(int id, QWidget *parent = nullptr);
    ~BookDetailPage() override;

    int id() const { return m_id; }
    BookDetailBloc &bloc() const { return *m_bloc; }

    // The addresses the contact buttons open (phone and message body are
    // percent-encoded; the message body's spaces become "+").
    static QUrl callUrl(const QString &phone);
    static QUrl smsUrl(const QString &phone, const QString &title);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Screen { None, Loading, Failure, Loaded };

    void render();
    void renderLoading();
    void renderFailure(const QString &message);
    void renderLoaded(const BookEntity &book);
    void showScreen(QWidget *screen);
    void reactToInterest(const BookDetailState &state);
    QWidget *buildContent(const BookEntity &book);
    QWidget *buildActions(const BookEntity &book);
    KiruAppBar *appBar(bool withShare);

    bool isSignedIn() const;
    bool isOwner(const BookEntity &book) const;
    void share();
    void copyLink();
    void launch(const QUrl &url);
    void messageSeller();
    void expressInterest();
    QCoro::Task<> editListing();
    void openBook(int bookId);
    void push(const QString &location);

    int m_id;
    std::shared_ptr<BookDetailBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    QStackedLayout *m_screens;
    QWidget *m_current = nullptr;
    Screen m_screen = Screen::None;
    QPointer<SellerOtherBooks> m_otherBooks;
    QPointer<BookPhotoGallery> m_gallery;
    // What the loaded screen was built from; it is rebuilt when these change.
    std::optional<BookEntity> m_shownBook;
    bool m_shownSignedIn = false;
    bool m_shownOwner = false;
    InterestStatus m_interestStatus = InterestStatus::Idle;
};

} // namespace kiru
