#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"
#include "features/posts/domain/entities/content_link.h"
#include "features/posts/presentation/states/create_post_state.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kiru {

class CoverImagePicker;
class CreatePostBloc;
class KiruTextField;
class PostConnectionsPicker;

// What the editor opens with: no id for a new post; for an edit the post's
// id and, when the navigation carried the post, its current values.
struct CreatePostArgs {
    std::optional<int> id;
    std::optional<QString> title;
    std::optional<QString> content;
    std::optional<QString> imageUrl; // absolute
    std::optional<QList<ContentLink>> related;
};

// Writes a new post or changes one: title, text, links and one photo.
// Both wait for the administrators' approval. An edit opened without the
// post loads it first, and cannot be saved until it has. After a save the
// post opens in the form's place; leaving with changes asks first.
class CreatePostPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit CreatePostPage(CreatePostArgs args, QWidget *parent = nullptr);
    ~CreatePostPage() override;

    bool isEdit() const { return m_args.id.value_or(0) > 0; }
    bool isDirty() const override;
    bool isSending() const override;
    CreatePostBloc &bloc() const { return *m_bloc; }
    KiruTextField *titleField() const { return m_title; }
    KiruTextField *contentField() const { return m_content; }
    CoverImagePicker *photoPicker() const { return m_photo; }
    PostConnectionsPicker *connectionsPicker() const { return m_picker; }
    QPushButton *retryButton() const { return m_retry; }
    QWidget *currentPhoto() const { return m_currentPhoto; }
    const std::optional<QList<ContentLink>> &related() const { return m_related; }
    std::optional<QString> imagePath() const { return m_imagePath; }

private:
    QWidget *buildForm();
    QCoro::Task<> loadExisting();
    void showLoadState();
    void submit();
    void follow() override;

    CreatePostArgs m_args;
    std::shared_ptr<CreatePostBloc> m_bloc;
    KiruTextField *m_title = nullptr;
    KiruTextField *m_content = nullptr;
    CoverImagePicker *m_photo = nullptr;
    PostConnectionsPicker *m_picker = nullptr;
    QWidget *m_currentPhoto = nullptr;
    QProgressBar *m_loadingBar = nullptr;
    QPushButton *m_retry = nullptr;
    FormDirtyTracker m_dirty;
    std::optional<QString> m_imagePath;
    std::optional<QList<ContentLink>> m_related;
    bool m_relatedChanged = false;
    bool m_loading = false;
    bool m_loadFailed = false;
    // The messages already acted on, so each shows once.
    std::optional<QString> m_seenError;
    std::optional<QString> m_seenSuccess;
};

} // namespace kiru
