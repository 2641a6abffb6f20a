/*
 * Builds a page as a column with the app bar on top and one replaceable body below, and offers a
 * helper that makes a centred scrolling column for such bodies. The page paints its own
 * background, and the helper's viewport and content leave theirs unpainted so that it shows
 * through.
 */
#include "core/widgets/forms/account_page_scaffold.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/app_router.h"
#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/placed_size_hint.h"

namespace kiru {

AccountPageScaffold::AccountPageScaffold(const QString &title, QWidget *parent)
    : QWidget(parent), m_appBar(new KiruAppBar(title)), m_column(new QVBoxLayout(this))
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);
    m_appBar->setTitleStyle(playfairAppBarTitle());
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_appBar);
}

void AccountPageScaffold::setBody(QWidget *body)
{
    if (m_body) {
        // Hidden at once because deleteLater runs only when control is back in the event loop, and
        // until then a visible old body would share the column with the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    m_column->addWidget(body, 1);
}

void AccountPageScaffold::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Asked at every show, since what lies beneath the page can differ from one show to the next.
    // Without a router there is no back button.
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

ScrollColumn makeScrollColumn(const QMargins &margins, int maxWidth)
{
    ScrollColumn result;
    result.scroll = new QScrollArea;
    result.scroll->setFrameShape(QFrame::NoFrame);
    result.scroll->setWidgetResizable(true);
    result.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    result.scroll->viewport()->setAutoFillBackground(false);

    // Placed hints: the scroll area asks its content's preferred size on
    // every layout request, which would lay every height-for-width part out
    // at the content's preferred width as well as at the width it has.
    result.content = new PlacedHintWidget;
    auto *centred = new QHBoxLayout(result.content);
    centred->setContentsMargins(margins);
    centred->setSpacing(0);
    auto *box = new PlacedHintWidget;
    box->setMaximumWidth(maxWidth);
    result.column = new QVBoxLayout(box);
    result.column->setContentsMargins(0, 0, 0, 0);
    result.column->setSpacing(0);
    centred->addStretch();
    // The box outweighs the stretches until it reaches its maximum width, then they split the
    // rest. With 16 px side margins and a limit of 720, a content width of 1000 leaves 968: 720
    // for the box and 124 on each side.
    centred->addWidget(box, 100);
    centred->addStretch();

    result.scroll->setWidget(result.content);
    // Must follow setWidget, which turns the content's background filling on.
    result.content->setAutoFillBackground(false);
    return result;
}

} // namespace kiru

#include "moc_account_page_scaffold.cpp"
