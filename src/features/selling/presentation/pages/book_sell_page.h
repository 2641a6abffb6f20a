#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "core/widgets/forms/form_page_frame.h"
#include "features/selling/presentation/pages/book_sell_form.h"
#include "features/selling/presentation/states/book_sell_state.h"

namespace kiru {

class AccountSession;
class BookSellBloc;
class StatusBody;

// Publishing a used-book listing, or editing one of the user's own listings
// (an edit id of at least 1). Closes with true after a save; a new listing's
// page opens next. Leaving with unsaved changes, or during a save, asks.
class BookSellPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit BookSellPage(std::optional<int> editId, QWidget *parent = nullptr);
    ~BookSellPage() override;

    bool isEdit() const { return m_isEdit; }
    BookSellBloc &bloc() const { return *m_bloc; }
    // The form, once it is on show.
    BookSellForm *form() const { return m_form; }
    StatusBody *statusBody() const { return m_status; }
    bool isDirty() const override;
    bool isSending() const override;

private:
    void follow() override;
    void render();
    void showForm(const std::optional<BookEntity> &book);
    void prefill();
    void save();
    bool isOwnListing(const BookEntity &book) const;

    std::optional<int> m_editId;
    bool m_isEdit;
    std::shared_ptr<BookSellBloc> m_bloc;
    std::shared_ptr<AccountSession> m_session;
    StatusBody *m_status;
    QPointer<BookSellForm> m_form;
    BookSellStatus m_seenStatus = BookSellStatus::Initial;
    bool m_editLoaded = false;
    bool m_refused = false;
    bool m_done = false;
};

} // namespace kiru
