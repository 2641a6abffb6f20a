#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "core/theme/text_style.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace kiru {

// The navy app bar of a page: an optional back button, the title (display
// face, 20, bold, white, from the start) and the page's actions at the right.
// Flat: no shadow, also when content scrolls under it.
class KiruAppBar : public QWidget {
    Q_OBJECT
public:
    explicit KiruAppBar(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setTitleStyle(const TextStyle &style);
    // A second line under the title (12, regular, white); the bar is then
    // kTallHeight high. Empty removes it.
    void setSubtitle(const QString &subtitle);
    QString subtitle() const;
    // Shows a back button; a click pops the page (or emits backRequested
    // when a handler is connected instead).
    void setShowsBack(bool shows);
    QToolButton *backButton() const { return m_back; }
    void addAction(QWidget *action);
    bool hasActions() const;

    static constexpr int kHeight = 56;
    static constexpr int kTallHeight = 64;

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    QToolButton *m_back;
    QHBoxLayout *m_actions;
};

// A text button for an app bar's actions: the icon (18, white; the add icon
// when none is given) and the label in white, bold. Runs `onTap` on click.
QPushButton *appBarCreateAction(const QString &label, std::function<void()> onTap,
                                std::optional<char16_t> icon = std::nullopt);

} // namespace kiru
