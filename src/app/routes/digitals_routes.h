#pragma once

#include <QString>

#include "core/navigation/app_route.h"

namespace kiru {

// Shell branch 3: the digital hub, audio books and PDF books.
RouteList digitalsBranchRoutes();

// The hub's first tab: 1 (audio) for "?tab=audio", else 0.
int digitalsInitialTab(const RouteState &state);

struct AudioPlayerArgs {
    int audioId = 0;
    int part = 1;
    bool operator==(const AudioPlayerArgs &) const = default;
};
AudioPlayerArgs audioPlayerArgs(const RouteState &state); // "/audio/:id/listen"

struct PdfReaderArgs {
    int pdfId = 0;
    bool saveToFile = false;
    QString title;
    bool premium = false;
    bool operator==(const PdfReaderArgs &) const = default;
};
PdfReaderArgs pdfReaderArgs(const RouteState &state); // "/pdfs/:id/read"

} // namespace kiru
