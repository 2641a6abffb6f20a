/*
 * Shows the form that creates or edits a post and follows its submission. The constructor settles
 * the links, builds the widgets, starts following the bloc and, for an edit that came without its
 * title or links, loads the post first. submit() checks the fields and hands the bloc an event;
 * follow() reads the bloc's new state, shows its message and leaves the page on success.
 * `m_loading` and `m_loadFailed` tie the parts together: while either is set, the submit bar is
 * hidden and submit() does nothing.
 */
#include "features/posts/presentation/pages/create_post_page.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/images/kiru_network_image.h"
#include "core/widgets/snack_bar.h"
#include "features/connections/presentation/links/post_connections_picker.h"
#include "features/posts/data/datasources/posts_remote_data_source.h"
#include "features/posts/presentation/states/create_post_bloc.h"

namespace kiru {

namespace {

constexpr int kContentMinLines = 6;
constexpr int kContentMaxLines = 12;
constexpr int kCurrentPhotoSize = 160;

} // namespace

// The base class is initialised before the members, so its texts are chosen from `args` while that
// still holds its values; it is moved into `m_args` only afterwards.
CreatePostPage::CreatePostPage(CreatePostArgs args, QWidget *parent)
    : FormPageFrame(
          args.id.value_or(0) > 0 ? QStringLiteral("Edit post") : QStringLiteral("New post"),
          {QStringLiteral("createPostPage"), QStringLiteral("createPostGuard"), QStringLiteral("createPostSubmit")},
          {args.id.value_or(0) > 0 ? QStringLiteral("Save for approval") : QStringLiteral("Publish"),
           Glyph::kPaperPlane, QStringLiteral("Submitting…")},
          [this] { submit(); }, parent),
      m_args(std::move(args)), m_bloc(appServices().get<CreatePostBloc>())
{
    // Three cases: links that were given are used, a new post starts with an empty list, and an
    // edit without links stays at no value, which means not known yet and makes the page load the
    // post.
    m_related = m_args.related ? m_args.related
                               : (isEdit() ? std::nullopt : std::optional<QList<ContentLink>>(QList<ContentLink>()));

    // The form must be built after `m_related` is set, since the picker starts from it, and before
    // showLoadState(), which uses the widgets through their pointers.
    setContent(scrollingForm(buildForm(), QStringLiteral("createPostScroll"),
                             QMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl)));
    followHolder(m_bloc);
    // The task is not awaited: it runs up to its request, the constructor goes on, and the fields
    // are filled when the reply comes.
    if (isEdit() && (!m_args.title || !m_args.related))
        loadExisting();
    // Needed without a load too: it hides the loading bar and the retry button, which buildForm()
    // adds in either case.
    showLoadState();
    refreshGuard();
}

CreatePostPage::~CreatePostPage() = default;

// Creates the widgets that the other methods later reach through members, and connects their
// changes to refreshGuard().
QWidget *CreatePostPage::buildForm()
{
    const Sections sections = sectionsForm(QStringLiteral("createPostForm"));
    QWidget *form = sections.form;
    QVBoxLayout *column = sections.column;
    if (isEdit())
        column->addWidget(new FormHintBanner(QStringLiteral("Saving changes will send this post back for admin "
                                                            "approval before it appears publicly again."),
                                             Glyph::kInfoCircle));

    m_title = new KiruTextField({.label = QStringLiteral("Title")});
    m_title->setObjectName(QStringLiteral("createPostTitle"));
    m_title->setText(m_args.title.value_or(QString()));
    column->addWidget(m_title);
    m_content = new KiruTextField({.label = QStringLiteral("Content"), .maxLines = kContentMaxLines});
    m_content->setObjectName(QStringLiteral("createPostContent"));
    m_content->setText(m_args.content.value_or(QString()));
    m_content->setMinimumHeight(m_content->fontMetrics().lineSpacing() * kContentMinLines);
    column->addWidget(m_content);
    // Connected after the first texts are set, so filling the fields does not run refreshGuard()
    // on a half-built form.
    for (KiruTextField *field : {m_title, m_content})
        connect(field, &KiruTextField::textChanged, this, &CreatePostPage::refreshGuard);
    // Never snapshotted: a field holding text counts as a change.
    m_dirty = FormDirtyTracker({m_title, m_content});

    // Without a photo to show, the widget is not created, which is why the picker's callback below
    // tests the pointer.
    if (isEdit() && m_args.imageUrl && !m_args.imageUrl->isEmpty()) {
        m_currentPhoto = new QWidget;
        m_currentPhoto->setObjectName(QStringLiteral("createPostCurrentPhoto"));
        auto *photoColumn = new QVBoxLayout(m_currentPhoto);
        photoColumn->setContentsMargins(0, 0, 0, 0);
        photoColumn->setSpacing(Spacing::kXs);
        auto *caption = new QLabel(QStringLiteral("Current photo"));
        caption->setTextFormat(Qt::PlainText);
        applyTextStyle(caption, bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kSlate)));
        photoColumn->addWidget(caption);
        auto *image = new KiruNetworkImage;
        image->setImageSize(kCurrentPhotoSize, kCurrentPhotoSize);
        image->setBorderRadius(10);
        image->setUrl(*m_args.imageUrl);
        photoColumn->addWidget(image, 0, Qt::AlignLeft);
        column->addWidget(m_currentPhoto);
    }

    m_loadingBar = new QProgressBar;
    m_loadingBar->setObjectName(QStringLiteral("createPostLoading"));
    // An empty range makes the bar a busy indicator, as the progress of the request is not known.
    m_loadingBar->setRange(0, 0);
    m_loadingBar->setTextVisible(false);
    m_loadingBar->setFixedHeight(4);
    m_loadingBar->setAccessibleName(QStringLiteral("Loading post"));
    column->addWidget(m_loadingBar);
    m_retry = new QPushButton(QStringLiteral("Could not load this post. Retry before saving."));
    m_retry->setObjectName(QStringLiteral("createPostRetry"));
    m_retry->setProperty("kiruVariant", QStringLiteral("text"));
    m_retry->setCursor(Qt::PointingHandCursor);
    // Retrying is the same load again; it clears the failure, so this button disappears while the
    // request runs.
    connect(m_retry, &QPushButton::clicked, this, [this] { loadExisting(); });
    column->addWidget(m_retry, 0, Qt::AlignLeft);

    // The page owns the list and the picker shows it: a change is stored here and then given back
    // to the picker. `m_relatedChanged` is not compared with the first list, so adding a link and
    // removing it again still counts as a change.
    m_picker =
        new PostConnectionsPicker(m_related.value_or(QList<ContentLink>()), [this](const QList<ContentLink> &links) {
            m_related = links;
            m_relatedChanged = true;
            m_picker->setLinks(links);
            refreshGuard();
        });
    column->addWidget(m_picker);

    CoverImagePickerOptions photo;
    photo.maxImages = 1;
    photo.label = isEdit() ? QStringLiteral("Replace photo (optional)") : QStringLiteral("Photo (optional)");
    photo.help = isEdit() ? QStringLiteral("Leave empty to keep the current image.")
                          : QStringLiteral("Add one image to illustrate your post.");
    // With one image at most, the first path is the whole choice. Choosing a photo hides the
    // current one; clearing the choice shows it again, as no image is sent then and the current
    // one stays.
    photo.onChanged = [this](const QStringList &paths) {
        m_imagePath = paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first());
        if (m_currentPhoto)
            m_currentPhoto->setVisible(!m_imagePath);
        refreshGuard();
    };
    m_photo = new CoverImagePicker(photo);
    m_photo->setObjectName(QStringLiteral("createPostPhoto"));
    column->addWidget(m_photo);
    column->addStretch();
    return form;
}

// Fetches the post straight from the data source, which throws on failure; `loaded` then stays
// empty and the retry button appears. On success the post's title, content and links replace what
// the form holds.
QCoro::Task<> CreatePostPage::loadExisting()
{
    // Turns null when the page is deleted while the request runs.
    QPointer<CreatePostPage> self(this);
    m_loading = true;
    m_loadFailed = false;
    showLoadState();
    // A local share keeps the data source alive for as long as the coroutine is suspended.
    const std::shared_ptr<PostsRemoteDataSourceImpl> source = appServices().get<PostsRemoteDataSourceImpl>();
    const int id = m_args.id.value_or(0);
    std::optional<PostDetailModel> loaded;
    try {
        loaded = co_await source->getPostDetail(id);
    } catch (...) {
        logSwallowed(lcUi, "could not load the post to edit");
    }
    // No member may be touched between the co_await and this check, the catch block included,
    // because the page may be gone.
    if (!self)
        co_return;
    m_loading = false;
    if (!loaded) {
        m_loadFailed = true;
    } else {
        // The photo stays the one the page was given.
        m_title->setText(loaded->post.post.title);
        m_content->setText(loaded->post.post.content);
        // `m_relatedChanged` is not set here: links that were loaded are not an edit by the user.
        m_related = loaded->post.post.related;
        m_picker->setLinks(*m_related);
    }
    showLoadState();
    refreshGuard();
}

// Call this after changing `m_loading` or `m_loadFailed`. follow() calls it too, because the
// picker is also disabled while the post is being sent.
void CreatePostPage::showLoadState()
{
    m_loadingBar->setVisible(m_loading);
    m_retry->setVisible(m_loadFailed);
    m_picker->setPickerEnabled(!m_loading && !m_loadFailed && !isSending());
    // The post to edit has not come: sending now would do nothing.
    submitBar()->setVisible(!m_loading && !m_loadFailed);
}

// Any one of changed links, changed text or a chosen photo is enough. Clearing the photo takes its
// part away again, while a change of links stays.
bool CreatePostPage::isDirty() const
{
    return m_relatedChanged || m_dirty.isDirty() || (m_imagePath && !m_imagePath->isEmpty());
}

bool CreatePostPage::isSending() const
{
    // Read from the bloc each time, so there is no second flag to keep in step with it.
    return m_bloc->state().status == CreatePostStatus::submitting;
}

void CreatePostPage::submit()
{
    // Repeats the conditions that hide the submit bar, and drops a second submit while the first
    // is still on its way.
    if (m_loading || m_loadFailed || isSending())
        return;
    // The trimmed texts are both checked and sent, so a title of blanks counts as empty.
    const QString title = m_title->text().trimmed();
    const QString content = m_content->text().trimmed();
    if (title.isEmpty() || content.isEmpty()) {
        // When both are empty the title is the field that is marked.
        refuseField(title.isEmpty() ? m_title : m_content, QStringLiteral("Title and content are required"), 4000);
        return;
    }
    // The links go along whether or not the user changed them.
    m_bloc->add(CreatePostSubmitRequested{title, content, m_imagePath, m_args.id, m_related});
}

// Brings the page in line with the bloc's state, then reports an error or a success once and
// leaves after a success.
void CreatePostPage::follow()
{
    const CreatePostState &state = m_bloc->state();
    followSubmit();
    showLoadState();
    // std::exchange stores the new message and gives back the one seen before, so a state that
    // repeats a message does not show it twice. An error that is cleared and then comes back is
    // shown again. Both messages are stored before the early return, so neither is out of date
    // next time.
    const std::optional<QString> seenError = std::exchange(m_seenError, state.errorMessage);
    const std::optional<QString> seenSuccess = std::exchange(m_seenSuccess, state.successMessage);
    if (state.errorMessage && state.errorMessage != seenError) {
        showSnackBar(this, *state.errorMessage, SnackBarTone::error);
        return;
    }
    if (!state.successMessage || state.successMessage == seenSuccess)
        return;
    showSnackBar(this, *state.successMessage, SnackBarTone::success);
    // The id from the bloc comes first, then the id being edited: an edit of post 7 opens
    // "/posts/7" even when the state has none. A new post without an id gives 0, and the page just
    // closes with the result true.
    const int id = state.createdPostId.value_or(m_args.id.value_or(0));
    if (id < 1) {
        appPop(this, true);
        return;
    }
    // The post opens in the form's place: Back leads to the feed.
    appLeaveTo(this, QStringLiteral("/posts/%1").arg(id));
}

} // namespace kiru

#include "moc_create_post_page.cpp"
