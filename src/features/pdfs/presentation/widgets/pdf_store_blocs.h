#pragma once

#include <memory>

namespace kiru {

class CatalogListBloc;
class PdfLibraryBloc;
class PdfsCatalogBloc;

// The state holders the PDF store's two tabs share: the marketplace, the
// user's library and the user's uploads. Each is taken from the container
// and given its first load the first time a view reads it, and closed with
// the store.
class PdfStoreBlocs {
public:
    PdfStoreBlocs() = default;
    PdfStoreBlocs(const PdfStoreBlocs &) = delete;
    PdfStoreBlocs &operator=(const PdfStoreBlocs &) = delete;
    ~PdfStoreBlocs();

    PdfsCatalogBloc &catalog();
    PdfLibraryBloc &library();
    CatalogListBloc &uploads();
    bool hasLibrary() const { return bool(m_library); }
    bool hasUploads() const { return bool(m_uploads); }

    // Loads the library again, and the uploads when they have been read.
    void reloadLibrary(bool quiet = false);
    // Loads again, without a loading view, what has been read: the
    // marketplace, and for a user the library and the uploads.
    void refreshQuietly(bool signedIn);

private:
    std::shared_ptr<PdfsCatalogBloc> m_catalog;
    std::shared_ptr<PdfLibraryBloc> m_library;
    std::shared_ptr<CatalogListBloc> m_uploads;
};

} // namespace kiru
