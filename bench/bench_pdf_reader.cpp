// The PDF reader holds the whole file in memory and draws one page at a
// time: from complete bytes to the first page on screen, for the sample
// service's 12 MB PDF (id 1, twelve heavy pages) and its 300-page PDF (id 2);
// one page turn; and the memory over 50 page turns, which must stay flat.

#include <benchmark/benchmark.h>

#include "bench_process.h"
#include "features/pdfs/presentation/widgets/pdf_document_opener.h"
#include "features/pdfs/presentation/widgets/pdf_page_view.h"
#include "sample_routes.h"
#include "widget_bench_main.h"

using namespace kiru;

namespace {

// The reader's page area on a 1280 x 800 window.
std::unique_ptr<PdfPageView> pdfBenchView(PdfDocumentBackend *document)
{
    auto view = std::make_unique<PdfPageView>();
    view->resize(1280, 688);
    view->setDocument(document);
    return view;
}

void BM_PdfBytesToFirstPage(benchmark::State &state)
{
    const QByteArray bytes = sample::samplePdfBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OpenedPdf opened = openPdfFromBytesNow(bytes);
        auto view = pdfBenchView(opened.document.get());
        benchmark::DoNotOptimize(view->renderedPage());
    }
    state.counters["file_MB"] = bytes.size() / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::peakMemoryMb();
}
BENCHMARK(BM_PdfBytesToFirstPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PdfPageTurn(benchmark::State &state)
{
    const QByteArray bytes = sample::samplePdfBytes(static_cast<int>(state.range(0)));
    OpenedPdf opened = openPdfFromBytesNow(bytes);
    auto view = pdfBenchView(opened.document.get());
    const int pages = opened.document->pageCount();
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % pages;
        view->setPage(page);
        benchmark::DoNotOptimize(view->renderedPage());
    }
}
BENCHMARK(BM_PdfPageTurn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Memory after 10 turns and after 60: the difference is what 50 more turns
// keep, which should be nothing.
void BM_PdfFiftyTurnsMemory(benchmark::State &state)
{
    const QByteArray bytes = sample::samplePdfBytes(static_cast<int>(state.range(0)));
    double growth = 0;
    for (auto _ : state) {
        OpenedPdf opened = openPdfFromBytesNow(bytes);
        auto view = pdfBenchView(opened.document.get());
        const int pages = opened.document->pageCount();
        double settled = 0;
        for (int turn = 1; turn <= 60; ++turn) {
            view->setPage(turn % pages);
            benchmark::DoNotOptimize(view->renderedPage());
            if (turn == 10)
                settled = bench::currentMemoryMb();
        }
        growth = bench::currentMemoryMb() - settled;
    }
    state.counters["growth_MB"] = growth;
    state.counters["rss_MB"] = bench::currentMemoryMb();
}
BENCHMARK(BM_PdfFiftyTurnsMemory)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

KIRU_WIDGET_BENCHMARK_MAIN()
