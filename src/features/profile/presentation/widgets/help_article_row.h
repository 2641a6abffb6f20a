#pragma once

#include <QWidget>

#include "features/profile/domain/entities/help_faq_item.h"

class QLabel;

namespace kiru {

class TileButton;

// One help article: the question over its category; pressing it shows or
// hides the answer below.
class HelpArticleRow : public QWidget {
    Q_OBJECT
public:
    explicit HelpArticleRow(const HelpFaqItem &article, QWidget *parent = nullptr);

    const HelpFaqItem &article() const { return m_article; }
    TileButton *header() const { return m_header; }
    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    HelpFaqItem m_article;
    TileButton *m_header;
    QLabel *m_arrow;
    QLabel *m_answer;
};

} // namespace kiru
