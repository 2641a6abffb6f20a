/*
 * Builds a panel of clickable rows that hangs below an anchor widget and reports choices by
 * signal, leaving navigation to the receiver. setSuggestions rebuilds all the rows and ends with
 * the "See all" row; between rebuilds setTypedText rewrites that last row's text. The panel is a
 * child of the anchor's window, so its position is in window coordinates and goes stale when
 * either widget moves or resizes. An event filter on both calls follow() while the panel is
 * visible, and showUnderAnchor calls it before each showing.
 */
#include "core/widgets/desktop/header_search_dropdown.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/layout_rows.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/search/search_suggestions_field.h"

namespace kiru {

namespace {

QColor entryBlue()
{
    return AppColors::color(AppColors::kInfoBlue);
}

// A dense row: icon, one line of text, and an optional tag at the end. Up
// and Down move between rows; Enter or Space opens the row.
class DropdownRow : public TileButton {
public:
    DropdownRow(char16_t glyph, const QColor &iconColor, const QString &text, const TextStyle &style,
                const QString &tag, QWidget *parent)
        : TileButton(parent)
    {
        setFrame(Qt::transparent, 0, Qt::transparent, 0);
        setArrowKeysMoveFocus(true);
        setAccessibleRole(this, QAccessible::ListItem);
        // Screen readers get text and tag as one name: "Dune" with the tag "BOOK" reads "Dune,
        // BOOK".
        setAccessibleName(tag.isEmpty() ? text : text + QStringLiteral(", ") + tag);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Spacing::kLg, 9, Spacing::kLg, 9);
        row->setSpacing(Spacing::kMd);
        auto *icon = new QLabel(this);
        icon->setPixmap(AppIcons::glyphPixmap(glyph, 18, iconColor));
        row->addWidget(icon);
        m_title = new ElidedLabel(this);
        m_title->setObjectName(QStringLiteral("rowText"));
        applyTextStyle(m_title, style);
        m_title->setFullText(text);
        row->addWidget(m_title, 1);
        if (!tag.isEmpty()) {
            auto *chip = new QLabel(tag, this);
            chip->setObjectName(QStringLiteral("rowTag"));
            // The tag comes from suggestion data, so any markup in it is shown as typed.
            chip->setTextFormat(Qt::PlainText);
            QColor fill = AppColors::color(AppColors::kNavy);
            fill.setAlphaF(0.06);
            // HexArgb keeps the fill's 6% opacity; the default colour name drops alpha and would
            // paint solid navy.
            chip->setStyleSheet(QStringLiteral("QLabel#rowTag { color: %1; background: %2; border-radius: 4px;"
                                               " padding: 2px 6px; font-size: %3; font-weight: 700; }")
                                    .arg(entryBlue().name(), fill.name(QColor::HexArgb), AppFonts::cssSize(9.5)));
            row->addWidget(chip);
        }
    }

    // A row without a tag.
    void setText(const QString &text)
    {
        // Replaces the whole accessible name, so a row with a tag would lose the tag from what is
        // read out.
        setAccessibleName(text);
        m_title->setFullText(text);
    }

private:
    ElidedLabel *m_title = nullptr;
};

} // namespace

QString headerSeeAllText(const QString &typedText)
{
    const QString typed = typedText.trimmed();
    // Blank input counts as nothing typed: "  " gives the catalog text, while " dune " is quoted
    // as "dune".
    if (typed.isEmpty())
        return QStringLiteral("See all book catalog results");
    return QStringLiteral("See all results for \u201C") + typed + QStringLiteral("\u201D");
}

// The anchor must be non-null and already sit in its final window: that window becomes the parent
// here, and follow() needs the parent to be an ancestor of the anchor.
HeaderSearchDropdown::HeaderSearchDropdown(QWidget *anchor) : QFrame(anchor->window()), m_anchor(anchor)
{
    setObjectName(QStringLiteral("headerSearchDropdown"));
    // A list under the box while the user types: the focus stays in the box
    // (Down moves it to the first row), screen readers find the list in the
    // window.
    setAccessibleRole(this, QAccessible::List);
    setAccessibleName(QStringLiteral("Search suggestions"));
    setStyleSheet(QStringLiteral("QFrame#headerSearchDropdown { background: white; border: 1px solid %1;"
                                 " border-radius: 10px; }")
                      .arg(AppColors::color(AppColors::kHairline).name()));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 45));
    setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, Spacing::kXs, 1, Spacing::kXs);
    m_list = rowList(this, QStringLiteral("headerSuggestionList"), &m_rows);
    column->addWidget(m_list);
    setFixedWidth(kWidth);
    // Hidden explicitly, or the panel would appear together with the window when that is first
    // shown.
    hide();

    // Follow the box when the header lays out again or the window resizes.
    anchor->installEventFilter(this);
    anchor->window()->installEventFilter(this);
}

// Starts from an empty list each time: three suggestions give three rows, each followed by a rule,
// then "See all". With no suggestions "See all" stands alone.
void HeaderSearchDropdown::setSuggestions(const QList<SearchSuggestionEntity> &suggestions, const QString &typedText)
{
    clearLayout(m_rows);
    QWidget *list = m_rows->parentWidget();
    for (const SearchSuggestionEntity &suggestion : suggestions) {
        auto *row = new DropdownRow(suggestionTypeGlyph(suggestion.type), entryBlue(), suggestion.text,
                                    bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kInk)),
                                    suggestion.type.toUpper(), list);
        row->setObjectName(QStringLiteral("headerSuggestionRow"));
        // The suggestion is captured by copy, since a click can come long after the caller's list
        // is gone.
        connect(row, &TileButton::clicked, this, [this, suggestion] { Q_EMIT suggestionChosen(suggestion); });
        m_rows->addWidget(row);
        m_rows->addWidget(hairlineRule(list));
    }
    const QColor navy = AppColors::color(AppColors::kNavy);
    auto *all = new DropdownRow(Glyph::kSearch, navy, headerSeeAllText(typedText),
                                bodyStyle(TextSize::kSmall, QFont::Bold, navy), QString(), list);
    all->setObjectName(QStringLiteral("headerSeeAllRow"));
    connect(all, &TileButton::clicked, this, [this] { Q_EMIT seeAllChosen(); });
    m_rows->addWidget(all);
    m_seeAll = all;
    // Widgets added under a visible parent start hidden, and a hidden widget adds nothing to a
    // layout's size, so this comes before the list is fitted.
    showLaidOutWidgets(m_rows);
    // kMaxHeight bounds the whole panel, so the margins come off first: 4 above and 4 below would
    // leave the list 352 of 360.
    const QMargins padding = contentsMargins() + layout()->contentsMargins();
    fitRowList(m_list, m_rows, kMaxHeight - padding.top() - padding.bottom());
    adjustSize();
}

void HeaderSearchDropdown::setTypedText(const QString &typedText)
{
    // Null until the first setSuggestions, when there is no row to update. The cast holds because
    // a DropdownRow is the one thing stored there.
    if (auto *row = static_cast<DropdownRow *>(m_seeAll.data()))
        row->setText(headerSeeAllText(typedText));
}

QList<QWidget *> HeaderSearchDropdown::rows() const
{
    return tileButtonsIn(m_rows);
}

void HeaderSearchDropdown::showUnderAnchor(bool show)
{
    if (!show || !m_anchor) {
        hide();
        return;
    }
    // Moves made while the panel was hidden were not followed, so it is placed afresh before it
    // shows.
    follow();
    raise();
    QFrame::show();
}

void HeaderSearchDropdown::follow()
{
    if (!m_anchor || !parentWidget())
        return;
    // With the panel 620 wide, a box at x 700 in a 1200 wide window gives min(700, 580) = 580. In
    // a 500 wide window the limit is -120, so x becomes 0 and the right side is cut off.
    const QPoint bottomLeft = m_anchor->mapTo(parentWidget(), QPoint(0, m_anchor->height()));
    // Keep the panel inside the window when the box sits near its right edge.
    const int x = qMax(0, qMin(bottomLeft.x(), parentWidget()->width() - width()));
    move(x, bottomLeft.y() + kGap);
}

bool HeaderSearchDropdown::eventFilter(QObject *watched, QEvent *event)
{
    if (isVisible()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        case QEvent::Hide:
            // The window needs no such case, as hiding it takes its child panel along.
            if (watched == m_anchor)
                hide();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kiru

#include "moc_header_search_dropdown.cpp"
