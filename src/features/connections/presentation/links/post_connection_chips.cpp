/*
 * Shows a post's links as a wrapping line of chips that open pages inside the app. Links are
 * checked twice: the constructor leaves out those without an in-app location, and `open` asks the
 * router, at the time of the click, whether a route exists. With no chips left the widget hides
 * itself.
 */
#include "features/connections/presentation/links/post_connection_chips.h"

#include <QPushButton>

#include "core/navigation/app_paths.h"
#include "core/navigation/app_router.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/plain_button_text.h"
#include "core/widgets/plain_tool_tip.h"

namespace kiru {

bool PostConnectionChips::isOpenable(const ContentLink &link)
{
    return link.hasLocation() && isInAppLocation(link.location);
}

PostConnectionChips::PostConnectionChips(const QList<ContentLink> &links, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("postConnectionChips"));
    auto *flow = new FlowLayout(this, 8, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const ContentLink &link : links) {
        if (!isOpenable(link))
            continue;
        // The label passes through `plainButtonText` here and `setPlainToolTip` below, as both a
        // button and a tool tip would otherwise interpret some characters of the text.
        auto *chip = new QPushButton(plainButtonText(link.label), this);
        chip->setObjectName(QStringLiteral("postConnectionChip"));
        chip->setProperty("kiruVariant", QStringLiteral("chip"));
        chip->setProperty("linkKind", link.kind);
        chip->setCursor(Qt::PointingHandCursor);
        const bool isAuthor = link.kind == QLatin1String("author");
        chip->setIcon(
            AppIcons::glyphIcon(isAuthor ? Glyph::kUserOutline : Glyph::kBook, 14, AppColors::color(AppColors::kNavy)));
        chip->setIconSize(QSize(14, 14));
        setPlainToolTip(chip, link.label);
        // Copied for the lambda, since the list and its links may be gone by the time of a click.
        const QString location = link.location;
        connect(chip, &QPushButton::clicked, this, [this, location] { open(location); });
        flow->addWidget(chip);
        ++m_chipCount;
    }
    // An explicitly hidden widget takes no room in a parent layout and stays hidden when its
    // parent is shown.
    if (m_chipCount == 0)
        hide();
}

void PostConnectionChips::open(const QString &location)
{
    // The location comes from the web service: only a page the app's own
    // routes open is followed, never an address for the browser.
    const AppRouter *router = AppRouter::of(this);
    // A location without a route is dropped silently. When no router is found, this check is
    // skipped and the push goes ahead.
    if (router && !router->hasRouteFor(location))
        return;
    appPush(this, location);
}

} // namespace kiru

#include "moc_post_connection_chips.cpp"
