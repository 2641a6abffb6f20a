/*
 * Builds a scrolling page around a single ConnectedContentSection, which gets the page's type and
 * id, shows its identity and uses the stacked layout.
 */
#include "features/connections/presentation/pages/connected_content_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "features/connections/data/content_connections_repository.h"
#include "features/connections/presentation/section/connected_content_section.h"

namespace kiru {

namespace {

constexpr int kPageMaxWidth = 960;

ConnectedContentOptions pageOptions(const QString &type, int id)
{
    ConnectedContentOptions options;
    options.sourceType = type;
    options.subjectId = id;
    options.showIdentity = true;
    options.layout = ConnectedContentLayout::stacked;
    return options;
}

} // namespace

// `type` has been moved from by the time the body runs, so the options must be built from m_type.
// The scroll column comes first because its content widget is the section's parent. `repository`
// is only passed through, null included.
ConnectedContentPage::ConnectedContentPage(QString type, int id, QWidget *parent,
                                           std::shared_ptr<ContentConnectionsRepository> repository)
    : AccountPageScaffold(QStringLiteral("Book"), parent), m_type(std::move(type)), m_id(id)
{
    setObjectName(QStringLiteral("connectedContentPage"));
    ScrollColumn scroll = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), 20, 20), kPageMaxWidth);
    scroll.scroll->setObjectName(QStringLiteral("connectedContentScroll"));
    m_section = new ConnectedContentSection(pageOptions(m_type, m_id), scroll.content, std::move(repository));
    scroll.column->addWidget(m_section);
    // Takes up the spare height, so a short section stays at the top.
    scroll.column->addStretch(1);
    setBody(scroll.scroll);
}

} // namespace kiru

#include "moc_connected_content_page.cpp"
