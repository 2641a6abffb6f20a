#pragma once

#include <QList>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

class CatalogGridView;
class PdfLibraryBloc;
class StatusBody;

// "My PDF library": the PDFs the user bought, then the free ones, as rows on
// a narrow window and as cards from 900 wide. F5 reloads; shown again after
// a page it opened changed something, it loads again quietly.
class PdfLibraryPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    explicit PdfLibraryPage(QWidget *parent = nullptr);
    ~PdfLibraryPage() override;

    static constexpr int kGridMinWidth = 900;

    PdfLibraryBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_body; }
    // The grid on show, else null.
    CatalogGridView *grid() const;
    void reload();
    void refreshQuietly() override;

    // What an entry is labelled with, by its own premium flag: on a card
    // ("Purchased" or "Free") and on a row.
    static QString cardLabel(const PdfResourceEntity &resource);
    static QString rowSubtitle(const PdfResourceEntity &resource);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    bool isWide() const;
    QWidget *buildGrid();
    QWidget *buildRows();

    std::shared_ptr<PdfLibraryBloc> m_bloc;
    StatusBody *m_body;
    QList<PdfResourceEntity> m_shown;
    bool m_shownWide = false;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
