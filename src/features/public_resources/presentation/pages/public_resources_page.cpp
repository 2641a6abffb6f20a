/*
 * Shows the resources that match a filter as a column of cards, with a search field and a button
 * for the next page. Each newly applied search gets its own cubit from startList(), whose state
 * changes run render(). That shows either the loading or failure view, or the list made by
 * buildList(), and syncCards() then matches the cards to the items. The list's widgets come and go
 * with the content, while the header passed in, the applied query and the cubit stay with the
 * page.
 */
#include "features/public_resources/presentation/pages/public_resources_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/line_edit_trailing.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/public_resources/data/public_resources_repository.h"
#include "features/public_resources/presentation/cards/public_resource_card.h"
#include "features/public_resources/presentation/states/public_resources_cubit.h"
#include "features/public_resources/presentation/widgets/resource_page_parts.h"

namespace kiru {

namespace {

constexpr int kResourceListMaxWidth = 640;
constexpr int kResourceCardSpacing = 12;

QToolButton *appBarIconAction(char16_t glyph, const QString &label, const QString &objectName,
                              std::function<void()> onTap)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(AppIcons::glyphIcon(glyph, 20, Qt::white));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(label);
    setPlainToolTip(button, label);
    QObject::connect(button, &QToolButton::clicked, button, std::move(onTap));
    return button;
}

} // namespace

// The query is read from m_filter, not from the parameter, which has been moved from by then. This
// works because m_filter is declared before m_query.
PublicResourcesPage::PublicResourcesPage(PublicResourceFilter filter, const QString &title, QWidget *header,
                                         std::shared_ptr<PublicResourcesRepositoryImpl> repository, QWidget *parent)
    : AccountPageScaffold(title, parent), m_filter(std::move(filter)), m_repository(std::move(repository)),
      m_query(m_filter.search), m_header(header), m_status(new StatusBody(LoadingVariant::cards, [this] { reload(); }))
{
    setObjectName(QStringLiteral("publicResourcesPage"));
    // Has to come before startList(), which passes the repository on to the cubit.
    if (!m_repository)
        m_repository = PublicResourcesRepositoryImpl::forApp();
    setUpResourcePage(this, m_status, [this] { reload(); });
    appBar()->addAction(appBarIconAction(Glyph::kUsers, QStringLiteral("Organizations"),
                                         QStringLiteral("resourceOrganizationsAction"),
                                         [this] { appPush(this, QStringLiteral("/resources/organizations")); }));
    appBar()->addAction(appBarIconAction(Glyph::kMapMarker, QStringLiteral("Venues"),
                                         QStringLiteral("resourceVenuesAction"),
                                         [this] { appPush(this, QStringLiteral("/resources/venues")); }));
    keepHeader();
    startList();
}

// Closing makes a load() that still waits for its answer stop when it resumes, instead of emitting
// a state for a page that is gone.
PublicResourcesPage::~PublicResourcesPage()
{
    if (m_cubit)
        m_cubit->close();
}

PublicResourceFilter PublicResourcesPage::effectiveFilter() const
{
    return m_filter.withSearch(m_query);
}

// The only place where the query changes after construction. The filter's location serves as the
// list's key, so pressing Enter twice on the same text neither restarts the list nor drops the
// pages loaded so far.
void PublicResourcesPage::applySearch(const QString &text)
{
    m_query = text;
    if (m_clearSearch)
        m_clearSearch->setVisible(!m_query.isEmpty());
    // A search that differs only in blanks around it keeps the same list.
    if (effectiveFilter().location() != m_listKey)
        startList();
}

// A cubit belongs to one filter, so a changed search replaces it. The old one is closed first, so
// that an answer still on its way cannot fill the new list. The signal is connected before load()
// because load() emits its busy state before it waits, and render() first swaps any old cards for
// the loading view.
void PublicResourcesPage::startList()
{
    if (m_cubit)
        m_cubit->close();
    m_listKey = effectiveFilter().location();
    m_cubit = std::make_shared<PublicResourcesCubit>(m_repository, effectiveFilter());
    connect(m_cubit.get(), &StateHolder::stateChanged, this, &PublicResourcesPage::render);
    render();
    m_cubit->load();
}

void PublicResourcesPage::reload()
{
    m_cubit->load();
}

void PublicResourcesPage::render()
{
    const PublicResourcesState &state = m_cubit->state();
    // Nothing received yet counts as loading: the first load starts at once.
    const bool waiting = state.loading || (state.page == 0 && !state.error);
    // Without items, waiting gives the loading view and an error the failure view, while a
    // received page that is empty goes on below to the "No community resources" text. With cards
    // on show, loading or failing leaves them in place and changes only the button and the error
    // line.
    if (state.items.isEmpty() && (waiting || state.error)) {
        keepHeader();
        if (state.error && !state.loading)
            m_status->showFailure(*state.error);
        else
            m_status->showLoading();
        return;
    }
    // The list is built again after a loading or failure view, or when its scroll area was
    // deleted. This must precede the lines below, which use the widgets it makes.
    if (m_status->status() != BodyStatus::content || !m_scroll)
        m_status->showContent(buildList());
    syncCards();
    // The box around the label is hidden, not just the label, or its margins of 48 above and below
    // would leave a gap over the cards.
    m_emptyText->parentWidget()->setVisible(state.items.isEmpty());
    m_errorText->setVisible(state.error.has_value());
    m_errorText->setText(state.error.value_or(QString()));
    m_loadMore->setVisible(state.hasMore);
    m_loadMore->setEnabled(!state.loading);
    // Retry repeats the page that failed: if page 2 arrived and page 3 failed, the state still
    // says 2, so load(true) asks for 3 again.
    m_loadMore->setText(state.loading ? QStringLiteral("Loading…")
                        : state.error ? QStringLiteral("Retry")
                                      : QStringLiteral("Load more"));
}

// Call this before m_status replaces the content. A Qt parent deletes its children, so a header
// left inside would go with it.
void PublicResourcesPage::keepHeader()
{
    // The list's content goes when the page shows its skeleton or error
    // view; the header stays with the page for the next list.
    if (m_header && m_header->parentWidget() != this) {
        m_header->hide();
        m_header->setParent(this);
    }
}

QWidget *PublicResourcesPage::buildList()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("publicResourcesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("publicResourcesContent"));
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(shellScrollInsets(ViewInsets::of(this), 20, 16));
    // Wide windows keep the list at a readable width, centred.
    auto *content = new QWidget(page);
    content->setMaximumWidth(kResourceListMaxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    outer->addStretch(1);
    // The content claims nearly all the width through its stretch of 1000 to 1 until it reaches
    // 640, and the side stretches share the rest. With 1000 px inside the margins, each side gets
    // 180.
    outer->addWidget(content, 1000);
    outer->addStretch(1);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroll->setWidget(page);
    // QScrollArea::setWidget() turns the background fill on, so it can only be turned off after
    // that call.
    page->setAutoFillBackground(false);
    m_listHost = content;

    if (m_header) {
        m_header->setParent(content);
        column->addWidget(m_header);
        m_header->show();
    }
    m_search = resourceSearchField(QStringLiteral("Search discussions, books or authors"),
                                   QStringLiteral("publicResourcesSearch"), kSearchMaxLength, content);
    m_search->setText(m_query);
    auto *trailing = new LineEditTrailing(m_search);
    auto *go = new QToolButton(m_search);
    go->setObjectName(QStringLiteral("publicResourcesSearchButton"));
    go->setIcon(AppIcons::glyphIcon(Glyph::kArrowRight, 16, AppColors::color(AppColors::kNavy)));
    go->setAutoRaise(true);
    go->setCursor(Qt::PointingHandCursor);
    go->setAccessibleName(QStringLiteral("Search"));
    setPlainToolTip(go, QStringLiteral("Search"));
    trailing->addWidget(go);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { applySearch(m_search->text()); });
    connect(go, &QToolButton::clicked, this, [this] { applySearch(m_search->text()); });
    column->addWidget(m_search);

    m_clearSearch = new QPushButton(QStringLiteral("Clear search"), content);
    m_clearSearch->setObjectName(QStringLiteral("publicResourcesClearSearch"));
    m_clearSearch->setProperty("kiruVariant", QStringLiteral("text"));
    m_clearSearch->setVisible(!m_query.isEmpty());
    connect(m_clearSearch, &QPushButton::clicked, this, [this] {
        m_search->clear();
        applySearch(QString());
    });
    column->addWidget(m_clearSearch, 0, Qt::AlignLeft);
    column->addSpacing(16);

    auto *emptyBox = new QWidget(content);
    auto *emptyColumn = new QVBoxLayout(emptyBox);
    emptyColumn->setContentsMargins(0, 48, 0, 48);
    m_emptyText = resourceLabel(QStringLiteral("No community resources are available yet."),
                                openSansBody(AppColors::color(AppColors::kSlate)),
                                QStringLiteral("publicResourcesEmpty"), emptyBox);
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyText);
    column->addWidget(emptyBox);

    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(kResourceCardSpacing);
    m_cardColumn->setContentsMargins(0, 0, 0, kResourceCardSpacing);
    column->addLayout(m_cardColumn);
    // The earlier cards went with the earlier content, so their pointers must be dropped before
    // syncCards() compares against them.
    m_cards.clear();

    m_errorText = resourceLabel(QString(), openSansBody(AppColors::color(AppColors::kErrorRed)),
                                QStringLiteral("publicResourcesError"), content);
    m_errorText->setContentsMargins(12, 12, 12, 12);
    column->addWidget(m_errorText);
    m_loadMore = new QPushButton(QStringLiteral("Load more"), content);
    m_loadMore->setObjectName(QStringLiteral("publicResourcesLoadMore"));
    m_loadMore->setProperty("kiruVariant", QStringLiteral("outlined"));
    m_loadMore->setMinimumHeight(44);
    connect(m_loadMore, &QPushButton::clicked, this, [this] { m_cubit->load(true); });
    column->addWidget(m_loadMore);
    column->addStretch(1);
    m_scroll = scroll;
    return scroll;
}

// Matches cards to items by position. Going from 12 to 24 items compares the first 12 and adds 12;
// a reload back to 12 deletes the last 12. Deleting a card also takes it out of the layout.
void PublicResourcesPage::syncCards()
{
    const QList<PublicResource> &items = m_cubit->state().items;
    // Cards are reused in place: a new page only adds the cards it brings.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i < m_cards.size()) {
            if (!(m_cards[i]->resource() == items[i]))
                m_cards[i]->setResource(items[i]);
            continue;
        }
        auto *card = new PublicResourceCard(items[i], m_listHost);
        m_cardColumn->addWidget(card);
        m_cards.append(card);
    }
    while (m_cards.size() > items.size())
        delete m_cards.takeLast();
}

} // namespace kiru

#include "moc_public_resources_page.cpp"
