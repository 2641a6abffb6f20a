#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace kiru {

class PdfNativeReader;
class PdfReaderBloc;

// The page of "/pdfs/:id/read": the in-app reader, or, for a free PDF the
// user asked to save, the download.
class PdfReaderPage : public QWidget {
    Q_OBJECT
public:
    // `download` is honoured only for a PDF that is not premium.
    PdfReaderPage(int id, bool download, const QString &title, bool premium, QWidget *parent = nullptr);
    ~PdfReaderPage() override;

    int pdfId() const { return m_id; }
    // None for the download.
    PdfNativeReader *reader() const { return m_reader; }
    PdfReaderBloc *bloc() const { return m_bloc.get(); }

private:
    int m_id;
    std::shared_ptr<PdfReaderBloc> m_bloc;
    PdfNativeReader *m_reader = nullptr;
};

} // namespace kiru
