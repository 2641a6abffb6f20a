#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace kiru {

// The large navy footer at the end of the home page on wide windows: the
// brand with its description, the site links, the social links with the
// store badge, and the bottom line with the rights notice and the credit.
class WebsiteDesktopFooter : public QWidget {
    Q_OBJECT
public:
    // From this width the bottom line is one row; narrower, a column.
    static constexpr int kBottomRowMinWidth = 650;

    explicit WebsiteDesktopFooter(QWidget *parent = nullptr);

    // "© <year> Kiru Books. All rights reserved."
    static QString rightsNotice(int year);
    bool bottomLineIsRow() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildBottomLine(QWidget *parent);
    void layoutBottomLine();

    QWidget *m_bottomLine = nullptr;
    QBoxLayout *m_bottomLayout = nullptr;
    QLabel *m_rights = nullptr;
};

// The small line of legal links under the sign-in and registration forms:
// "Privacy" · "Terms" · "Help", each opened on top of the form.
class LegalFooterLinks : public QWidget {
    Q_OBJECT
public:
    explicit LegalFooterLinks(QWidget *parent = nullptr);
};

} // namespace kiru
