#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"

namespace kiru {

class AuthorSearchField;
class KiruTextField;
class ReviewRatingPicker;
class ReviewsBloc;

// Publishing a review: the book, its author, one to five stars, a headline
// and the text. A publish the web service accepted closes the form and,
// when the reply names the new review, opens it in the form's place; a
// refusal keeps everything entered. Leaving with anything entered, a rating
// other than 5, or while publishing asks first.
class WriteReviewPage : public FormPageFrame {
    Q_OBJECT
public:
    static constexpr int kMinReviewLength = 20;

    explicit WriteReviewPage(QWidget *parent = nullptr);
    ~WriteReviewPage() override;

    ReviewsBloc &bloc() const { return *m_bloc; }
    KiruTextField *bookTitleField() const { return m_bookTitle; }
    AuthorSearchField *authorField() const { return m_author; }
    ReviewRatingPicker *ratingPicker() const { return m_rating; }
    KiruTextField *reviewTitleField() const { return m_reviewTitle; }
    KiruTextField *reviewField() const { return m_review; }
    QString authorText() const { return m_authorText; }

    bool isDirty() const override;
    bool isSending() const override;
    // Checks the form and publishes it; does nothing while a publish runs.
    void save();

private:
    void buildForm(QVBoxLayout *column);
    void follow() override;

    std::shared_ptr<ReviewsBloc> m_bloc;
    KiruTextField *m_bookTitle = nullptr;
    AuthorSearchField *m_author = nullptr;
    ReviewRatingPicker *m_rating = nullptr;
    KiruTextField *m_reviewTitle = nullptr;
    KiruTextField *m_review = nullptr;
    FormDirtyTracker m_dirty;

    QString m_authorText;
    bool m_seenPublished = false;
    std::optional<QString> m_seenMessage;
    bool m_done = false;
};

} // namespace kiru
