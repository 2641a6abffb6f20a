/*
 * Builds the shared pieces of the resource pages: the page frame with its reload key, the search
 * field and the link row. New widgets go under the parent they are given, so Qt frees them with
 * it. Actions arrive as std::function objects that are moved into the shortcut's connection or the
 * row and live as long as these do.
 */
#include "features/public_resources/presentation/widgets/resource_page_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

// A row that runs its action on a click, Enter or Space.
class ResourceTapRow : public QFrame {
public:
    // `onTap` must not be empty: both event handlers call it untested, and an empty std::function
    // would throw. StrongFocus lets the row take focus by Tab or click, which the key handler
    // depends on.
    ResourceTapRow(std::function<void()> onTap, QWidget *parent) : QFrame(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleRole(this, QAccessible::Button);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The action runs on release and only inside the row, so dragging the pointer off before
        // letting go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
        QFrame::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            m_onTap();
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

QLabel *glyphLabel(char16_t glyph, qreal size, QRgb colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(AppIcons::glyphPixmap(glyph, size, AppColors::color(colour)));
    // 8 px wider than the glyph: a 20 px icon takes 28 px, a 14 px chevron 22 px.
    label->setFixedWidth(int(size) + 8);
    return label;
}

} // namespace

void setUpResourcePage(AccountPageScaffold *page, QWidget *body, std::function<void()> reload)
{
    page->appBar()->setTitleStyle(playfairAppBarTitle());
    page->setBody(body);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, page);
    reloadKey->setContext(Qt::WindowShortcut);
    // The page is both the shortcut's parent and the connection's context, so the captured `page`
    // cannot outlive the widget.
    QObject::connect(reloadKey, &QShortcut::activated, page, [page, reload = std::move(reload)] {
        if (page->isVisible())
            reload();
    });
}

QLineEdit *resourceSearchField(const QString &label, const QString &objectName, int maxLength, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(label);
    field->setAccessibleName(label);
    field->setMaxLength(maxLength);
    field->setMinimumHeight(44);
    addFieldIcon(field, AppIcons::glyphIcon(Glyph::kSearch, 16, AppColors::color(AppColors::kGrey)));
    return field;
}

QWidget *resourceLinkRow(char16_t icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                         const QString &objectName, QWidget *parent)
{
    QFrame *row = onTap ? new ResourceTapRow(std::move(onTap), parent) : new QFrame(parent);
    row->setObjectName(objectName);
    row->setProperty("kiruRole", QStringLiteral("card"));
    row->setAccessibleName(title);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(14, 10, 14, 10);
    line->setSpacing(8);
    line->addWidget(glyphLabel(icon, 20, AppColors::kNavy, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(resourceLabel(title, bodyStyle(15, QFont::DemiBold, AppColors::color(AppColors::kInk)),
                                   objectName + QStringLiteral("Title"), row));
    texts->addWidget(resourceLabel(subtitle, bodyStyle(13, QFont::Normal, AppColors::color(AppColors::kSlate)),
                                   objectName + QStringLiteral("Subtitle"), row));
    line->addLayout(texts, 1);
    // `onTap` may have been moved from above and can't be tested again. The focus policy tells the
    // rows apart: ResourceTapRow sets StrongFocus, a plain QFrame stays at NoFocus.
    if (row->focusPolicy() == Qt::StrongFocus) {
        auto *chevron = glyphLabel(Glyph::kChevronRight, 14, AppColors::kGrey, row);
        chevron->setObjectName(objectName + QStringLiteral("Chevron"));
        line->addWidget(chevron);
    }
    return row;
}

} // namespace kiru
