#include "app/routes/digitals_routes.h"

#include "app/branch_placeholder_page.h"
#include "core/navigation/route_args.h"

namespace kiru {

RouteList digitalsBranchRoutes()
{
    // In this order: "/digitals", "/audio" (children "create", "library",
    // "mine", ":id" with "listen"), "/pdfs" (children "library", "upload",
    // ":id" with "read"); each added with its pages.
    return {
        {QStringLiteral("/digitals"),
         [](const RouteState &) { return new BranchPlaceholderPage(QStringLiteral("Digitals")); },
         {},
         {}},
    };
}

int digitalsInitialTab(const RouteState &state)
{
    return queryFlag(state, QStringLiteral("tab"), QStringLiteral("audio")) ? 1 : 0;
}

AudioPlayerArgs audioPlayerArgs(const RouteState &state)
{
    return {pathId(state, QStringLiteral("id")), queryInt(state, QStringLiteral("part"), 1)};
}

PdfReaderArgs pdfReaderArgs(const RouteState &state)
{
    const bool premium = queryFlag(state, QStringLiteral("premium"));
    PdfReaderArgs args;
    args.pdfId = pathId(state, QStringLiteral("id"));
    args.saveToFile = queryFlag(state, QStringLiteral("download")) && !premium;
    args.title = queryText(state, QStringLiteral("title"), QStringLiteral("PDF"));
    args.premium = premium;
    return args;
}

} // namespace kiru
