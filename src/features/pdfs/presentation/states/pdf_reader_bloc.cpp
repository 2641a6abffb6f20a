/*
 * Turns a load request into published states: loading, then success or failure, with byte counts
 * in between when the document itself is fetched. One coroutine serves both the URL and the bytes,
 * and checks the load counter after each wait, before it publishes again.
 */
#include "features/pdfs/presentation/states/pdf_reader_bloc.h"

#include "features/pdfs/domain/usecases/get_pdf_bytes_url_use_case.h"
#include "features/pdfs/domain/usecases/get_pdf_document_use_case.h"

namespace kiru {

PdfReaderBloc::PdfReaderBloc(std::shared_ptr<GetPdfBytesUrlUseCase> getBytesUrl,
                             std::shared_ptr<GetPdfDocumentUseCase> getDocument)
    : m_getBytesUrl(std::move(getBytesUrl)), m_getDocument(std::move(getDocument))
{
}

void PdfReaderBloc::handle(PdfReaderEvent event)
{
    std::visit(Overloaded{[this](PdfReaderLoadRequested load) { this->load(load); }}, event);
}

QCoro::Task<> PdfReaderBloc::load(PdfReaderLoadRequested event)
{
    auto self = keepAlive();
    // Taken before the first wait: a second request raises the counter from 1 to 2, so the load
    // holding 1 stops at its next check.
    const quint64 number = ++m_loadNumber;
    // An unset total would mean "keep the old one", hence the explicit clear; an earlier URL or
    // document stays in the state.
    emit(state().copyWith({.status = PdfActionStatus::loading, .bytesReceived = 0, .clearBytesTotal = true}));

    if (event.useUrl) {
        const Result<QString> url = co_await m_getBytesUrl->call(event.id);
        if (number != m_loadNumber)
            co_return;
        if (url.isLeft())
            emit(state().copyWith({.status = PdfActionStatus::failure, .errorMessage = url.left().message}));
        else
            emit(state().copyWith({.status = PdfActionStatus::success, .url = url.right()}));
        co_return;
    }

    // Reports arrive while this load runs, and `self` keeps the holder for
    // that long.
    const PdfBytesProgress report = [this, number](qint64 received, qint64 total) {
        if (number != m_loadNumber)
            return;
        // A total below 1 is left out, so a known one survives: (200, 1000) followed by (500, -1)
        // still shows 500 of 1000.
        PdfReaderStateChange change{.status = PdfActionStatus::loading, .bytesReceived = received};
        if (total >= 1)
            change.bytesTotal = total;
        emit(state().copyWith(std::move(change)));
    };
    const Result<QByteArray> bytes = co_await m_getDocument->call(event.id, report);
    if (number != m_loadNumber)
        co_return;
    if (bytes.isLeft()) {
        emit(state().copyWith({.status = PdfActionStatus::failure, .errorMessage = bytes.left().message}));
        co_return;
    }
    // The real size replaces both counts, so progress ends at 1.0 even if no total was reported.
    const qint64 size = bytes.right().size();
    emit(state().copyWith(
        {.status = PdfActionStatus::success, .bytes = bytes.right(), .bytesReceived = size, .bytesTotal = size}));
}

} // namespace kiru
