#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;
class QVariantAnimation;

namespace kiru {

class BrandHubMenuRow;
struct CommunityHubEntry;

// The first page of the community tab: a banner over the sixteen entries
// that lead to the community and catalogue features, in one column below
// 640 pixels of room and two from 640 (filled row by row). It loads nothing.
// The entrance plays once, the first time the page is on screen.
class CommunityHubPage : public QWidget {
    Q_OBJECT
public:
    explicit CommunityHubPage(QWidget *parent = nullptr);

    static constexpr int kTwoColumnWidth = 640;
    static int columnsFor(int availableWidth);

    QVariantAnimation *entrance() const { return m_enter; }
    const QList<BrandHubMenuRow *> &rows() const { return m_rows; }
    int columns() const { return m_columns; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(const CommunityHubEntry &entry);
    void placeRows();

    QVariantAnimation *m_enter;
    QWidget *m_entries;
    QGridLayout *m_grid;
    QList<BrandHubMenuRow *> m_rows;
    int m_columns = 0;
    bool m_entered = false;
};

} // namespace kiru
