#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/books/presentation/states/book_detail_state.h"
#include "features/connections/presentation/section/connected_content_section.h"

class QToolButton;

namespace kiru {

class AccountSession;
class BookDetailBloc;
class BookDetailContent;
class KiruAppBar;
class ModerationMenuButton;
class StatusBody;

// One used-book listing: photos, title, author, price, facts, description,
// the related content with the book's top reviews, the seller with the ways
// to reach them, sharing, the owner's tools and the seller's other listings.
// Public: a guest sees everything but the seller's contact details.
class BookDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit BookDetailPage(int id, QWidget *parent = nullptr);
    ~BookDetailPage() override;

    int id() const { return m_id; }
    BookDetailBloc &bloc() const { return *m_bloc; }
    ModerationMenuButton *moderationMenu() const { return m_moderation; }
    // The related-content section of the listing on show, else null.
    ConnectedContentSection *relatedContent() const { return m_related; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void renderLoaded(const BookEntity &book);
    ConnectedContentSection *relatedSectionFor(const BookEntity &book);
    void showTopReviews(const BookDetailState &state);
    void connectContent(BookDetailContent *content);
    void updateAppBar();
    void reactToInterest(const BookDetailState &state);

    bool isSignedIn() const;
    bool isOwner(const BookEntity &book) const;
    int bookId() const;
    void share();
    void copyLink();
    void launch(const QUrl &url);
    void messageSeller();
    void expressInterest();
    QCoro::Task<> editListing();
    void push(const QString &location);

    int m_id;
    std::shared_ptr<BookDetailBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    KiruAppBar *m_appBar;
    QToolButton *m_share;
    ModerationMenuButton *m_moderation;
    StatusBody *m_status;
    QPointer<BookDetailContent> m_content;
    // Kept while the listing stays on show, so a rebuild of the content (a
    // sign-in) does not load the related content again.
    QPointer<ConnectedContentSection> m_related;
    // What the loaded screen was built from; it is rebuilt when these change.
    std::optional<BookEntity> m_shownBook;
    bool m_shownSignedIn = false;
    bool m_shownOwner = false;
    InterestStatus m_interestStatus = InterestStatus::Idle;
};

} // namespace kiru
