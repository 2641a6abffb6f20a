/*
 * Flips one flag on each click and lets refresh() derive the icon, the texts and the edit's echo
 * mode from it, which keeps them in step.
 */
#include "features/auth/presentation/widgets/password_visibility_toggle.h"

#include <QLineEdit>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"

namespace kiru {

PasswordVisibilityToggle::PasswordVisibilityToggle(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("passwordVisibilityToggle"));
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setIconSize(QSize(18, 18));
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        m_hiding = !m_hiding;
        refresh();
    });
    refresh();
}

// The edit is neither owned nor watched, so it has to live as long as the toggle can be clicked.
void PasswordVisibilityToggle::bind(QLineEdit *edit)
{
    m_edit = edit;
    m_hiding = true;
    refresh();
}

// Also runs from the constructor, before an edit is bound, hence the null check at the end.
void PasswordVisibilityToggle::refresh()
{
    const QString label = QString::fromLatin1(m_hiding ? kShowLabel : kHideLabel);
    setToolTip(label);
    setAccessibleName(label);
    setIcon(AppIcons::glyphIcon(m_hiding ? Glyph::kEye : Glyph::kEyeSlash, 18, AppColors::color(AppColors::kGrey)));
    if (m_edit)
        m_edit->setEchoMode(m_hiding ? QLineEdit::Password : QLineEdit::Normal);
}

} // namespace kiru

#include "moc_password_visibility_toggle.cpp"
