#include "features/profile/presentation/widgets/guest_profile.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/feedback/centered_column.h"
#include "core/widgets/forms/custom_button.h"

namespace kiru {

namespace {

using namespace AppColors;
constexpr int kColumnWidth = 360;

QPushButton *textButton(const QString &label, const QString &name, std::function<void()> onClick)
{
    auto *button = new QPushButton(label);
    button->setObjectName(name);
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, std::move(onClick));
    return button;
}

} // namespace

GuestProfile::GuestProfile(Actions actions, QWidget *parent)
    : QWidget(parent), m_signIn(new CustomButton(QStringLiteral("Sign in")))
{
    setObjectName(QStringLiteral("guestProfile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::k3xl, Spacing::k3xl, Spacing::k3xl, Spacing::k3xl);
    column->setSpacing(0);
    column->addStretch();

    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(Glyph::kUser, 64, color(kGrey)));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kLg);

    auto *invitation = new QLabel(QStringLiteral("Sign in to manage your account"));
    invitation->setObjectName(QStringLiteral("guestInvitation"));
    invitation->setTextFormat(Qt::PlainText);
    invitation->setWordWrap(true);
    invitation->setAlignment(Qt::AlignCenter);
    applyTextStyle(invitation, playfairTitle(TextSize::kTitle, color(kNavy)));
    addCentredText(column, invitation, kColumnWidth);
    column->addSpacing(Spacing::kXl);

    m_signIn->setObjectName(QStringLiteral("guestSignIn"));
    m_signIn->setFixedWidth(kColumnWidth);
    connect(m_signIn, &QPushButton::clicked, this, std::move(actions.signIn));
    column->addWidget(m_signIn, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kSm);

    auto *legal = new QHBoxLayout;
    legal->setSpacing(Spacing::kXs);
    legal->addStretch();
    legal->addWidget(
        textButton(QStringLiteral("Privacy policy"), QStringLiteral("guestPrivacy"), std::move(actions.privacy)));
    legal->addWidget(
        textButton(QStringLiteral("Terms of use"), QStringLiteral("guestTerms"), std::move(actions.terms)));
    legal->addStretch();
    column->addLayout(legal);
    column->addStretch();
}

} // namespace kiru

#include "moc_guest_profile.cpp"
