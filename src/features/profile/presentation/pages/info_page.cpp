/*
 * Maps the keys of the website's information pages to a site path and a title, and builds the
 * plain widget shown when a key has no such entry.
 */
#include "features/profile/presentation/pages/info_page.h"

#include <QVBoxLayout>

#include "core/navigation/app_router.h"
#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/kiru_app_bar.h"

namespace kiru {

// The match is exact and case-sensitive: "help" gives "/help?embed=1", while "Help" or an empty
// key falls through to nullopt, which callers must check before they read the path.
std::optional<InfoPageEntry> InfoPage::entryFor(const QString &key)
{
    if (key == QLatin1String("help"))
        return InfoPageEntry{QStringLiteral("/help?embed=1"), QStringLiteral("Help")};
    if (key == QLatin1String("about"))
        return InfoPageEntry{QStringLiteral("/about?embed=1"), QStringLiteral("About")};
    if (key == QLatin1String("privacy"))
        return InfoPageEntry{QStringLiteral("/privacy?embed=1"), QStringLiteral("Privacy Policy")};
    if (key == QLatin1String("terms"))
        return InfoPageEntry{QStringLiteral("/terms?embed=1"), QStringLiteral("Terms of Service")};
    return std::nullopt;
}

InfoPage::InfoPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("infoPage"));
    // A plain child QWidget does not paint its palette's Window colour by itself; without this
    // flag the colour set below would not show.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new KiruAppBar(QStringLiteral("Info"));
    bar->setTitleStyle(playfairAppBarTitle());
    bar->setShowsBack(true);
    column->addWidget(bar);
    // The stretch of 1 gives the message all the height the bar leaves.
    column->addWidget(new EmptyView(QStringLiteral("Page not found")), 1);
}

} // namespace kiru

#include "moc_info_page.cpp"
