/*
 * Shows the signed-in user's own audio books, or a sign-in prompt for a guest. Both views live in
 * one stacked layout, and follow() chooses between them at construction and on every session
 * change. The signed-in view, with its bloc and list, is built only when a signed-in session is
 * first seen, so these members stay null for a guest and are checked before use.
 */
#include "features/audio/presentation/pages/audio_my_library_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "features/audio/presentation/states/my_audio_bloc.h"
#include "features/audio/presentation/widgets/my_audio_list_view.h"

namespace kiru {

namespace {

constexpr int kLibraryLockSize = 48;
constexpr int kLibraryAddIconSize = 18;

} // namespace

AudioMyLibraryTab::AudioMyLibraryTab(QWidget *parent)
    : QWidget(parent), m_session(appServices().get<AccountSession>()), m_views(new QStackedLayout(this))
{
    // The stacked layout was given this widget as parent and so is already its layout; views only
    // need to be added to it.
    setObjectName(QStringLiteral("audioMyLibraryTab"));
    m_prompt = buildSignInPrompt();
    // A stacked layout can switch only to widgets it contains, so the prompt goes in before
    // follow() may select it.
    m_views->addWidget(m_prompt);
    connect(m_session.get(), &AccountSession::changed, this, &AudioMyLibraryTab::follow);
    // The session signals changes only, so the state at construction is read by a direct call.
    follow();
}

AudioMyLibraryTab::~AudioMyLibraryTab()
{
    // Null if no account was signed in while the tab existed.
    if (m_bloc)
        m_bloc->close();
}

void AudioMyLibraryTab::reload()
{
    // The list outlives a sign-out, hidden behind the prompt, so its presence alone does not mean
    // there is an account to load for.
    if (m_list && m_session->isSignedIn())
        m_list->reload();
}

void AudioMyLibraryTab::follow()
{
    if (!m_session->isSignedIn()) {
        m_views->setCurrentWidget(m_prompt);
        return;
    }
    // The session can report a change while still signed in. This check keeps such a report from
    // building a second list and sending another first load.
    if (!m_signedIn) {
        m_signedIn = buildSignedIn();
        m_views->addWidget(m_signedIn);
    }
    m_views->setCurrentWidget(m_signedIn);
}

QWidget *AudioMyLibraryTab::buildSignedIn()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("audioLibrarySignedIn"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(Spacing::kLg, Spacing::kSm, Spacing::kSm, Spacing::kSm);
    auto *caption = new QLabel(QStringLiteral("Your uploaded audio books"));
    caption->setObjectName(QStringLiteral("audioLibraryCaption"));
    applyTextStyle(caption, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)));
    // The stretch gives the caption all the spare width and pushes "Add" to the right edge.
    header->addWidget(caption, 1);
    auto *add = new QPushButton(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("audioLibraryAdd"));
    add->setProperty("kiruVariant", QStringLiteral("text"));
    add->setCursor(Qt::PointingHandCursor);
    add->setIcon(AppIcons::glyphIcon(Glyph::kPlus, kLibraryAddIconSize, AppColors::color(AppColors::kNavy)));
    // Opens the same submission form as the marketplace's "Add audio".
    connect(add, &QPushButton::clicked, this, [this] { openAuthedRoute(this, QStringLiteral("/audio/create")); });
    header->addWidget(add);
    column->addLayout(header);

    // A guest never reaches this point, so no request goes out for one.
    m_bloc = appServices().get<MyAudioBloc>();
    // The list shares the bloc with this tab, which keeps its own pointer so that it can close the
    // bloc on destruction. The options set the list's object names, its empty view and how its
    // tiles show the status.
    m_list = new MyAudioListView(m_bloc,
                                 {.objectPrefix = QStringLiteral("audioLibrary"),
                                  .emptyText = QStringLiteral("No audio in your library yet"),
                                  .emptyIcon = Glyph::kHeadphones,
                                  .tileAlwaysShowsStatus = false},
                                 view);
    column->addWidget(m_list, 1);
    // Sent last, so that the list is in place before the first loading state arrives.
    m_bloc->add(MyAudioLoadRequested{});
    return view;
}

QWidget *AudioMyLibraryTab::buildSignInPrompt()
{
    auto *prompt = new QWidget(this);
    prompt->setObjectName(QStringLiteral("audioLibrarySignInPrompt"));
    auto *column = new QVBoxLayout(prompt);
    column->setContentsMargins(Spacing::k2xl, Spacing::k2xl, Spacing::k2xl, Spacing::k2xl);
    column->setSpacing(Spacing::kMd);
    // This stretch and the one at the end share the spare height equally, which keeps the prompt
    // in the vertical middle.
    column->addStretch();
    auto *lock = new QLabel;
    lock->setPixmap(AppIcons::glyphPixmap(Glyph::kLock, kLibraryLockSize, AppColors::color(AppColors::kSlate)));
    column->addWidget(lock, 0, Qt::AlignHCenter);
    auto *text = new QLabel(QStringLiteral("Sign in to see your audio library"));
    text->setObjectName(QStringLiteral("audioLibrarySignInText"));
    text->setAlignment(Qt::AlignHCenter);
    // Lets the sentence break over several lines in a narrow window, so that it does not force a
    // minimum width on the tab.
    text->setWordWrap(true);
    applyTextStyle(text, playfairTitle(18, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold));
    column->addWidget(text);
    auto *signIn = new QPushButton(QStringLiteral("Sign in"));
    signIn->setObjectName(QStringLiteral("audioLibrarySignIn"));
    signIn->setProperty("kiruVariant", QStringLiteral("filled"));
    signIn->setCursor(Qt::PointingHandCursor);
    // The target is the library's own location, so signing in from the hub leads to the standalone
    // library page and not back to this embedded tab.
    connect(signIn, &QPushButton::clicked, this, [this] { openAuthedRoute(this, QStringLiteral("/audio/library")); });
    column->addWidget(signIn, 0, Qt::AlignHCenter);
    column->addStretch();
    return prompt;
}

} // namespace kiru

#include "moc_audio_my_library_tab.cpp"
