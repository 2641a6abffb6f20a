/*
 * Builds the top of a profile page: avatar, name with an optional mark, facts, bio, follow button
 * and a row of count chips. Optional parts are created only when the profile has something for
 * them, so their pointers can stay null. The widget decides nothing itself: a press on the button
 * or a chip leaves as a signal, and the page answers a toggle through `setFollowState`, which
 * updates the button and the followers chip without a rebuild. The chips draw themselves and
 * therefore keep their own accessible names.
 */
#include "features/users/presentation/widgets/public_profile_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/server_dates.h"
#include "core/widgets/brand/verification_mark.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

constexpr int kProfileAvatarRadius = 40;
constexpr int kProfileChipHeight = 64;

QLabel *profileHeaderLabel(const QString &text, const TextStyle &style, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    // Names and bios come from the web service; as plain text, markup in them shows as typed
    // instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, style);
    return label;
}

} // namespace

ProfileStatChip::ProfileStatChip(int count, const QString &label, bool tappable, QWidget *parent)
    : QAbstractButton(parent), m_count(count), m_label(label), m_tappable(tappable)
{
    setObjectName(QStringLiteral("profileStatChip"));
    // The number and label are painted, not set as button text, so a screen reader depends on this
    // name, such as "12 Books".
    setAccessibleName(QString::number(count) + QLatin1Char(' ') + label);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A chip that opens nothing also stays out of the Tab order.
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    // One that opens nothing is a figure to read, not a button.
    if (!tappable)
        setAccessibleRole(this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kProfileChipHeight);
}

// The count lives in three places, so all must change together: the field, the spoken name and,
// through the repaint, the drawn figure.
void ProfileStatChip::setCount(int count)
{
    m_count = count;
    setAccessibleName(QString::number(count) + QLatin1Char(' ') + m_label);
    update();
}

QSize ProfileStatChip::sizeHint() const
{
    // The width is only a starting point, since the chips expand and share the row equally; the
    // height is fixed.
    return QSize(72, kProfileChipHeight);
}

void ProfileStatChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Half a pixel inwards on each side, so the one-pixel outline, centred on its path, fills
    // whole pixels: a chip 100 wide gets edges at 0.5 and 99.5.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(box,
                     AppColors::color(m_tappable && underMouse() ? AppColors::kPageBackground : AppColors::kSurface));
    painter.setPen(AppColors::color(AppColors::kHairline));
    painter.drawPath(box);
    // The two boxes meet just below the middle. At a height of 64 the number has y 8 to 34,
    // aligned to its bottom, and the label 34 to 56, aligned to its top, so they sit close
    // together.
    const QRect top = rect().adjusted(4, 8, -4, -rect().height() / 2 + 2);
    const QRect bottom = rect().adjusted(4, rect().height() / 2 + 2, -4, -8);
    painter.setFont(bodyStyle(TextSize::kTitle, QFont::Bold).font());
    painter.setPen(AppColors::color(AppColors::kNavy));
    painter.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, QString::number(m_count));
    painter.setFont(bodyStyle(TextSize::kCaption).font());
    painter.setPen(AppColors::color(AppColors::kGrey));
    painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, m_label);
}

// Gives nothing for a date that is missing, empty or unreadable, and the line is then left out
// instead of showing raw text.
std::optional<QString> PublicProfileHeader::joinedLabel(const std::optional<QString> &joinedAt)
{
    if (!joinedAt || joinedAt->isEmpty())
        return std::nullopt;
    const QDateTime parsed = parseServerDateTime(*joinedAt);
    if (!parsed.isValid())
        return std::nullopt;
    return QStringLiteral("Joined ") + monthYearLabel(parsed.date());
}

PublicProfileHeader::PublicProfileHeader(const PublicUserProfileEntity &profile, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("publicProfileHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::kMd);
    column->setSpacing(Spacing::kMd);

    auto *top = new QHBoxLayout;
    top->setSpacing(Spacing::kLg);
    auto *avatar = new KiruNetworkAvatar(kProfileAvatarRadius);
    avatar->setObjectName(QStringLiteral("publicProfileAvatar"));
    // Trimmed so that leading spaces do not become the initial: "  anna" gives "A", and a blank
    // name gives "?".
    const QString trimmed = profile.fullName.trimmed();
    auto *initial = profileHeaderLabel(trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper(),
                                       bodyStyle(TextSize::kDisplay, QFont::Bold, AppColors::color(AppColors::kNavy)),
                                       QStringLiteral("publicProfileInitial"));
    initial->setAlignment(Qt::AlignCenter);
    avatar->setChild(initial);
    if (profile.profileImage)
        avatar->setUrl(*profile.profileImage);
    top->addWidget(avatar, 0, Qt::AlignTop);

    auto *facts = new QVBoxLayout;
    facts->setSpacing(Spacing::kXs);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(Spacing::kSm);
    // One line, cut with an ellipsis before the mark is pushed out.
    const TextStyle nameStyle = playfairTitle(22, AppColors::color(AppColors::kNavy));
    auto *name = new ElidedLabel;
    name->setObjectName(QStringLiteral("publicProfileName"));
    applyTextStyle(name, nameStyle);
    name->setFullText(profile.fullName);
    // Lets the name shrink as far as the minimum set below. Text 150 wide gets a minimum of 152
    // and stays whole; text 400 wide gets 220 and may be cut.
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Whole where it fits: cut only below what a narrow window leaves.
    name->setMinimumWidth(std::min(QFontMetrics(nameStyle.font()).horizontalAdvance(profile.fullName) + 2, 220));
    nameRow->addWidget(name);
    // One mark at most: a user verified as both is shown as a bookstore.
    if (profile.isVerifiedBookstore)
        m_markKind = QStringLiteral("bookstore");
    else if (profile.isVerifiedAuthor)
        m_markKind = QStringLiteral("author");
    if (!m_markKind.isEmpty()) {
        auto *mark = new VerificationMark(m_markKind, 16);
        mark->setObjectName(QStringLiteral("publicProfileMark"));
        nameRow->addWidget(mark, 0, Qt::AlignVCenter);
    }
    // Takes up the spare width, so the mark stays beside the name instead of drifting to the far
    // edge.
    nameRow->addStretch();
    facts->addLayout(nameRow);
    const TextStyle small = bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey));
    if (profile.locationCity && !profile.locationCity->isEmpty())
        facts->addWidget(profileHeaderLabel(*profile.locationCity, small, QStringLiteral("publicProfileCity")));
    if (const std::optional<QString> joined = joinedLabel(profile.joinedAt)) {
        m_joined = profileHeaderLabel(*joined, small, QStringLiteral("publicProfileJoined"));
        facts->addWidget(m_joined);
    }
    facts->addStretch();
    top->addLayout(facts, 1);
    column->addLayout(top);

    // Trimmed only for the test; the bio itself is shown with its own spaces and line breaks.
    if (profile.bio && !profile.bio->trimmed().isEmpty()) {
        auto *bio = profileHeaderLabel(
            *profile.bio,
            bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kInk)).withLineHeight(1.45),
            QStringLiteral("publicProfileBio"));
        bio->setWordWrap(true);
        column->addWidget(bio);
    }

    // One's own profile gets no button, so `m_follow` stays null there and later code has to check
    // it.
    if (!profile.isOwnProfile) {
        m_follow = new QPushButton;
        m_follow->setObjectName(QStringLiteral("publicProfileFollow"));
        m_follow->setCursor(Qt::PointingHandCursor);
        m_follow->setMinimumHeight(40);
        // Only reports the press. The label changes when a new state comes back, not on the click.
        connect(m_follow, &QPushButton::clicked, this, &PublicProfileHeader::followPressed);
        column->addWidget(m_follow);
        styleFollow(profile.isFollowing, false);
    }

    auto *chips = new QHBoxLayout;
    chips->setSpacing(Spacing::kSm);
    const auto addChip = [&](int count, const QString &label, std::optional<int> tab) {
        auto *chip = new ProfileStatChip(count, label, tab.has_value());
        if (tab) {
            // Copied into the handler by value, because `tab` is gone by the time the chip is
            // clicked.
            const int opens = *tab;
            connect(chip, &QAbstractButton::clicked, this, [this, opens] { Q_EMIT tabRequested(opens); });
        }
        chips->addWidget(chip, 1);
        m_chips.append(chip);
        return chip;
    };
    // The chips stand in another order than the tabs, hence 1, 0, 2: Books opens tab 1, Posts tab
    // 0 and Reviews tab 2.
    addChip(profile.booksCount, QStringLiteral("Books"), 1);
    addChip(profile.postsCount, QStringLiteral("Posts"), 0);
    addChip(profile.reviewsCount, QStringLiteral("Reviews"), 2);
    // Has no tab to open, and is kept because its count changes with a follow toggle.
    m_followers = addChip(profile.followersCount, QStringLiteral("Followers"), std::nullopt);
    column->addLayout(chips);
}

QString PublicProfileHeader::joinedText() const
{
    return m_joined ? m_joined->text() : QString();
}

// Reads only the follower count and the follow flag; other changes in the profile need a new
// header.
void PublicProfileHeader::setFollowState(const PublicUserProfileEntity &profile, bool busy)
{
    m_followers->setCount(profile.followersCount);
    if (m_follow)
        styleFollow(profile.isFollowing, busy);
}

// Needs the button to exist, so callers check `m_follow` or have just created it.
void PublicProfileHeader::styleFollow(bool following, bool busy)
{
    m_follow->setText(following ? QStringLiteral("Following") : QStringLiteral("Follow"));
    // Disabled until the toggle is answered, so a second press cannot send another one meanwhile.
    m_follow->setEnabled(!busy);
    const QColor colour = AppColors::color(following ? AppColors::kGrey : AppColors::kNavy);
    const QColor border = AppColors::color(following ? AppColors::kHairline : AppColors::kNavy);
    // The whole sheet is replaced on each call, so no colour from the former state is left behind.
    // The `:disabled` rule greys the text while a toggle runs.
    m_follow->setStyleSheet(QStringLiteral("QPushButton#publicProfileFollow { background: %1; color: %2; "
                                           "border: 1px solid %3; border-radius: 10px; font-weight: 600; }"
                                           "QPushButton#publicProfileFollow:disabled { color: %4; }")
                                .arg(AppColors::color(AppColors::kSurface).name(), colour.name(), border.name(),
                                     AppColors::color(AppColors::kHairline).name()));
}

} // namespace kiru

#include "moc_public_profile_header.cpp"
