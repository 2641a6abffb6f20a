#include <QtTest>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/platform/start_heap.h"

using namespace kiru;

namespace {

long pageFaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

} // namespace

// A program of its own, built without the sanitizers: their allocator takes
// the C library's place, and the start heap is the C library's.
class TestStartHeap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatTheStartWritesIsMappedInAhead()
    {
        prepareStartHeap(std::size_t(8) << 20);
        waitForStartHeap();
        // Six megabytes in pieces of the size a start allocates; unprepared,
        // each of their 1,500 pages faults once on this thread.
        constexpr int kPieces = 1536;
        constexpr std::size_t kPiece = 4000;
        std::vector<void *> pieces;
        pieces.reserve(kPieces);
        const long before = pageFaultsOfThisThread();
        for (int i = 0; i < kPieces; ++i) {
            void *piece = std::malloc(kPiece);
            if (piece)
                std::memset(piece, 0x5a, kPiece);
            pieces.push_back(piece);
        }
        const long faults = pageFaultsOfThisThread() - before;
        for (void *piece : pieces) {
            QVERIFY(piece);
            std::free(piece);
        }
        QVERIFY2(faults < 150, qPrintable(QStringLiteral("%1 page faults").arg(faults)));
    }
};

QTEST_APPLESS_MAIN(TestStartHeap)
#include "tst_start_heap.moc"
