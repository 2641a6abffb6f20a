#include "core/widgets/desktop/website_utility_bar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>

#include "core/constants/app_config.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/hover_link.h"
#include "core/widgets/desktop/website_desktop_header.h"
#include "core/widgets/horizontal_scroll_row.h"
#include "core/widgets/outside_address.h"

namespace kiru {

void openOutsidePage(const QString &address)
{
    // A page that does not open leaves nothing to tell: the link stays.
    openOutsideAddress(QUrl(address));
}

WebsiteUtilityBar::WebsiteUtilityBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("websiteUtilityBar"));
    // The links line up with the two bars below: within the same centred
    // column, not at the window's right edge.
    QWidget *column = centredBarContent(this);
    column->setObjectName(QStringLiteral("websiteUtilityBarContent"));
    auto *scroll = new HorizontalScrollRow(AppColors::color(AppColors::kNavy), column);
    QWidget *row = scroll->content();
    auto *links = new QHBoxLayout(row);
    links->setContentsMargins(Spacing::kLg, Spacing::k2xs, Spacing::kLg, Spacing::k2xs);
    links->setSpacing(Spacing::k2xs);
    links->addStretch(1);

    const QColor white(Qt::white);
    const QColor amber = AppColors::color(AppColors::kAmber);
    struct Link {
        const char *label;
        const char *name;
        std::function<void(QWidget *)> run;
    };
    const QList<Link> table = {
        {"All Books", "utilityAllBooks", [](QWidget *from) { appGo(from, QStringLiteral("/books")); }},
        {"Rental Books", "utilityRentalBooks", [](QWidget *from) { appGo(from, QStringLiteral("/rentals")); }},
        {"Free Gifts", "utilityFreeGifts", [](QWidget *from) { appGo(from, QStringLiteral("/lottery")); }},
        {"Get it on Google Play", "utilityGooglePlay",
         [](QWidget *) { openOutsidePage(QString::fromLatin1(AppConfig::kPlayStoreUrl)); }},
    };
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (i > 0) {
            auto *separator = new QLabel(QStringLiteral("|"), row);
            separator->setTextFormat(Qt::PlainText);
            separator->setStyleSheet(QStringLiteral("QLabel { color: rgba(255, 255, 255, 140); }"));
            links->addWidget(separator);
        }
        auto *link = new HoverLink(QString::fromUtf8(table[i].label), white, amber, 12.5, row);
        link->setObjectName(QString::fromLatin1(table[i].name));
        const auto run = table[i].run;
        connect(link, &QPushButton::clicked, link, [link, run] { run(link); });
        links->addWidget(link);
    }
    scroll->setFixedHeight(row->sizeHint().height());

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void WebsiteUtilityBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppColors::color(AppColors::kNavy));
}

} // namespace kiru

#include "moc_website_utility_bar.cpp"
