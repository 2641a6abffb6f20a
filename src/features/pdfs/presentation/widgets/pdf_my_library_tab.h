#pragma once

#include <QList>
#include <QWidget>

#include "features/catalog/domain/entities/catalog_item_entity.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"

class QStackedWidget;

namespace kiru {

class AccountSession;
class PdfStoreBlocs;
class StatusBody;

// The store's "My library" tab: a sign-in prompt for a guest; for a user the
// PDFs they bought and the ones they uploaded, with "Upload a PDF". A failed
// load of the uploads only leaves their section out.
class PdfMyLibraryTab : public QWidget {
    Q_OBJECT
public:
    explicit PdfMyLibraryTab(PdfStoreBlocs &blocs, QWidget *parent = nullptr);

    StatusBody *body() const { return m_body; }
    bool showsSignInPrompt() const;

    // The PDF an upload row opens: its `resource_id` when above 0.
    static std::optional<int> uploadTarget(const CatalogItemEntity &row);
    // An upload row's second line: its own, else "Uploaded by you".
    static QString uploadSubtitle(const CatalogItemEntity &row);

private:
    void render();
    QWidget *buildSignInPrompt();
    QWidget *buildList(const QList<PdfResourceEntity> &purchased, const QList<CatalogItemEntity> &uploads);

    PdfStoreBlocs &m_blocs;
    AccountSession *m_session;
    QStackedWidget *m_pages;
    QWidget *m_prompt;
    StatusBody *m_body;
    bool m_uploadsConnected = false;
    QList<PdfResourceEntity> m_shownPurchased;
    QList<CatalogItemEntity> m_shownUploads;
    int m_toldLibraryFailures = 0;
    int m_toldUploadFailures = 0;
};

} // namespace kiru
