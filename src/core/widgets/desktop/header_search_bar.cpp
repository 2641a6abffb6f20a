#include "core/widgets/desktop/header_search_bar.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/utils/value_text.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/header_glyphs.h"

namespace kiru {

HeaderSearchBar::HeaderSearchBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("headerSearchBar"));
    setMaximumWidth(kMaxWidth);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 0, 0);
    row->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setPixmap(AppIcons::glyphPixmap(HeaderGlyph::kSearch, 16, AppColors::color(AppColors::kGrey)));
    row->addWidget(icon);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("headerSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Search books, authors, audio, PDFs..."));
    m_field->setAccessibleName(QStringLiteral("Search books, authors, audio, PDFs..."));
    m_field->setStyleSheet(QStringLiteral("QLineEdit#headerSearchField { background: transparent; border: none;"
                                          " padding: 0; color: %1; font-size: %2; }")
                               .arg(AppColors::color(AppColors::kInk).name(), AppFonts::cssSize(13.5)));
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);

    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("headerSearchClear"));
    m_clear->setAccessibleName(QStringLiteral("Clear search"));
    m_clear->setIcon(AppIcons::glyphIcon(HeaderGlyph::kClose, 12, AppColors::color(AppColors::kGrey)));
    m_clear->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_clear);

    auto *go = new QToolButton(this);
    go->setObjectName(QStringLiteral("headerSearchButton"));
    go->setAccessibleName(QStringLiteral("Search"));
    go->setIcon(AppIcons::glyphIcon(HeaderGlyph::kSearch, 18, Qt::white));
    go->setIconSize(QSize(20, 20));
    go->setFixedSize(48, kHeight);
    go->setCursor(Qt::PointingHandCursor);
    go->setStyleSheet(QStringLiteral("QToolButton#headerSearchButton { background: %1; border: none;"
                                     " border-radius: 0; border-top-right-radius: 7px;"
                                     " border-bottom-right-radius: 7px; }")
                          .arg(AppColors::color(AppColors::kNavy).name()));
    row->addWidget(go);

    connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(m_field->text()); });
    connect(go, &QToolButton::clicked, this, [this] { submit(m_field->text()); });
    connect(m_clear, &QToolButton::clicked, m_field, &QLineEdit::clear);
    connect(m_field, &QLineEdit::textChanged, this, &HeaderSearchBar::syncLook);
    syncLook();
}

QString HeaderSearchBar::bookSearchLocation(const QString &trimmedText)
{
    return QStringLiteral("/books?search=") + encodeUriComponent(trimmedText);
}

void HeaderSearchBar::submit(const QString &text)
{
    const QString trimmed = text.trimmed();
    m_field->clearFocus();
    if (trimmed.isEmpty())
        return;
    appGo(this, bookSearchLocation(trimmed));
}

bool HeaderSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        syncLook();
    return QFrame::eventFilter(watched, event);
}

void HeaderSearchBar::syncLook()
{
    const bool focused = m_field->hasFocus();
    m_clear->setVisible(!m_field->text().isEmpty());
    setStyleSheet(QStringLiteral("QFrame#headerSearchBar { background: white; border-radius: 8px;"
                                 " border: %1px solid %2; }")
                      .arg(focused ? 2 : 1)
                      .arg(focused ? AppColors::color(AppColors::kNavy).name() : QStringLiteral("#D5DAE0")));
}

} // namespace kiru
