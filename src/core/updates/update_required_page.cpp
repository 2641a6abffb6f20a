/*
 * Builds the whole page once in the constructor, as a centred card inside a scroll area, and
 * leaves the texts that depend on the update empty until setUpdate fills them. Call setUpdate
 * before showing the page, since the main button has no caption until then, and again whenever the
 * state changes. Clicks on the two buttons leave as signals, so opening the download and checking
 * again are up to the owner.
 */
#include "core/updates/update_required_page.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/spacing.h"
#include "core/updates/app_update_info.h"
#include "core/widgets/brand/kiru_brand_icon.h"

namespace kiru {

namespace {

constexpr int kCardMaxWidth = 400;
constexpr int kPadding = 24;

// The text stays plain, so markup characters in a policy message or an error show as written
// instead of being rendered. Word wrap lets a long message grow downwards within the card.
QLabel *centredText(const QString &objectName, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    applyTextStyle(label, style);
    return label;
}

} // namespace

UpdateRequiredPage::UpdateRequiredPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateRequiredPage"));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("updateRequiredScroll"));
    // Without this the content would keep its own preferred size, and the card could neither
    // follow the page's width nor be centred in it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    // The scroll area takes ownership of the content here, which is why it was made without a
    // parent.
    scroll->setWidget(content);
    // setWidget fills the content's background; the navy page shows through.
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    auto *centring = new QHBoxLayout(content);
    centring->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    auto *card = new QFrame(content);
    card->setObjectName(QStringLiteral("updateRequiredCard"));
    card->setProperty("kiruRole", QStringLiteral("card"));
    card->setMaximumWidth(kCardMaxWidth);
    // The card grows sideways up to its maximum width but no taller than its contents need. Of a
    // content width of 1000, 952 remain inside the margins, and the card takes 400 of them in the
    // middle.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    centring->addWidget(card, 0, Qt::AlignVCenter);

    const AppTheme theme = AppTheme::light();
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    // The gaps differ from row to row and are added one by one below; a layout spacing would come
    // on top of each.
    column->setSpacing(0);

    auto *icon = new KiruBrandIcon(56, card);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kLg);
    QLabel *title = centredText(QStringLiteral("updateRequiredTitle"),
                                theme.style(TextRole::titleLarge).withColor(AppColors::color(AppColors::kInk)), card);
    title->setText(QStringLiteral("Update required"));
    column->addWidget(title);
    column->addSpacing(Spacing::kMd);
    m_message = centredText(QStringLiteral("updateRequiredMessage"), theme.style(TextRole::bodyMedium), card);
    column->addWidget(m_message);
    column->addSpacing(Spacing::kMd);
    m_versions = centredText(QStringLiteral("updateRequiredVersions"),
                             theme.style(TextRole::bodySmall).withColor(AppColors::color(AppColors::kSlate)), card);
    column->addWidget(m_versions);
    m_error = centredText(QStringLiteral("updateRequiredError"),
                          theme.style(TextRole::bodySmall).withColor(AppColors::color(AppColors::kErrorRed)), card);
    // The gap above the error is part of the label, so it disappears when setUpdate hides the
    // label. A spacing item in the column would stay.
    m_error->setContentsMargins(0, Spacing::kMd, 0, 0);
    column->addWidget(m_error);
    column->addSpacing(Spacing::kXl);

    m_updateNow = new QPushButton(card);
    m_updateNow->setObjectName(QStringLiteral("updateNowButton"));
    m_updateNow->setProperty("kiruVariant", QStringLiteral("primary"));
    m_updateNow->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_updateNow);
    column->addSpacing(Spacing::kSm);
    auto *recheck = new QPushButton(QStringLiteral("Recheck after updating"), card);
    recheck->setObjectName(QStringLiteral("recheckUpdateButton"));
    recheck->setProperty("kiruVariant", QStringLiteral("text"));
    recheck->setCursor(Qt::PointingHandCursor);
    column->addWidget(recheck);

    connect(m_updateNow, &QPushButton::clicked, this, &UpdateRequiredPage::updateNowClicked);
    connect(recheck, &QPushButton::clicked, this, &UpdateRequiredPage::recheckClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QString UpdateRequiredPage::versionLine(const AppUpdateInfo &info)
{
    const QString installed =
        QStringLiteral("Installed v%1 (build %2)").arg(info.currentVersion).arg(info.currentBuild);
    // A policy may come without a version name; the build number then stands alone, as in "Latest
    // build 12".
    const QString latest = info.latestVersion.isEmpty()
                               ? QStringLiteral("Latest build %1").arg(info.latestBuild)
                               : QStringLiteral("Latest v%1 (build %2)").arg(info.latestVersion).arg(info.latestBuild);
    return installed + QStringLiteral(" · ") + latest;
}

// Replaces everything that varies on the page, so nothing from an earlier call stays behind. An
// empty error hides its label.
void UpdateRequiredPage::setUpdate(const AppUpdateInfo &info, const QString &error, bool opening)
{
    m_message->setText(info.message);
    m_versions->setText(versionLine(info));
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_updateNow->setText(opening ? QStringLiteral("Opening update…") : QStringLiteral("Update now"));
    // Blocks a second click while the update is being opened; only a later call with `opening`
    // false enables the button again. The recheck button stays usable throughout.
    m_updateNow->setEnabled(!opening);
}

void UpdateRequiredPage::paintEvent(QPaintEvent *)
{
    // The painter is a temporary and ends with this statement, as Qt requires before the paint
    // event returns.
    QPainter(this).fillRect(rect(), AppColors::color(AppColors::kDeepNavy));
}

} // namespace kiru

#include "moc_update_required_page.cpp"
