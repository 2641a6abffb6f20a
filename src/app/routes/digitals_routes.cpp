/*
 * Builds the routes of the digital hub, the audio books and the PDF books, and reads the arguments
 * of the player and the reader from their locations. The hub and the standalone lists use the same
 * list page classes, told apart by a flag. Listening and reading are children of a book's detail
 * route and take the book's id from the parent's ":id". Page keys decide what counts as the same
 * page: the hub has one constant key, while player and reader use their full location.
 */
#include "app/routes/digitals_routes.h"

#include "core/navigation/route_args.h"
#include "features/audio/presentation/pages/audio_detail_page.h"
#include "features/audio/presentation/pages/audio_form_page.h"
#include "features/audio/presentation/pages/audio_list_page.h"
#include "features/audio/presentation/pages/audio_player_page.h"
#include "features/audio/presentation/pages/my_audio_page.h"
#include "features/digitals/presentation/pages/digitals_hub_page.h"
#include "features/pdfs/presentation/pages/pdf_detail_page.h"
#include "features/pdfs/presentation/pages/pdf_library_page.h"
#include "features/pdfs/presentation/pages/pdf_reader_page.h"
#include "features/pdfs/presentation/pages/pdf_upload_page.h"
#include "features/pdfs/presentation/pages/pdfs_catalog_page.h"

namespace kiru {

// In both groups the fixed names precede ":id", so "/audio/mine" is not read as a book called
// "mine". The empty key slots leave page identity to the router's default.
RouteList digitalsBranchRoutes()
{
    // In this order: "/digitals", "/audio" (children "create", "library",
    // "mine", ":id" with "listen"), "/pdfs" (children "library", "upload",
    // ":id" with "read"); each added with its pages.
    return {
        // One hub whatever its `tab`: opening "/digitals" again keeps it, and
        // it follows the new location to its tab.
        {QStringLiteral("/digitals"),
         [](const RouteState &state, QWidget *parent) {
             // The hub calls this with a tab number and the parent for the new page, so it decides
             // when a tab is made. A number other than kAudioTab gives the PDF catalogue.
             const auto buildTab = [](int tab, QWidget *tabParent) -> QWidget * {
                 // The tab lists pass true as their first argument, the standalone "/audio" and
                 // "/pdfs" pages false.
                 if (tab == DigitalsHubPage::kAudioTab)
                     return new AudioListPage(true, 0, tabParent);
                 return new PdfsCatalogPage(true, tabParent);
             };
             // digitalsInitialTab and kAudioTab have to agree on the audio tab's number, or
             // "?tab=audio" would open the wrong list.
             return new DigitalsHubPage(digitalsInitialTab(state), buildTab, parent);
         },
         {},
         [](const RouteState &) { return QStringLiteral("digitals"); }},
        {QStringLiteral("/audio"),
         [](const RouteState &, QWidget *parent) { return new AudioListPage(false, 0, parent); },
         {
             {QStringLiteral("create"), pageOf<AudioFormPage>(), {}, {}},
             {QStringLiteral("library"), pageOf<AudioLibraryPage>(), {}, {}},
             {QStringLiteral("mine"), pageOf<MyAudioPage>(), {}, {}},
             {QStringLiteral(":id"),
              [](const RouteState &state, QWidget *parent) {
                  return new AudioDetailPage(pathId(state, QStringLiteral("id")), parent);
              },
              {
                  {QStringLiteral("listen"),
                   [](const RouteState &state, QWidget *parent) {
                       // "/audio/9/listen?part=3" gives audioId 9 and part 3. The key below
                       // includes the query, so going from part 3 to part 4 builds a new player.
                       const AudioPlayerArgs args = audioPlayerArgs(state);
                       return new AudioPlayerPage(args.audioId, args.part, parent);
                   },
                   {},
                   // Another book or part is another page.
                   [](const RouteState &state) { return state.fullLocation(); }},
              },
              {}},
         },
         {}},
        {QStringLiteral("/pdfs"),
         [](const RouteState &, QWidget *parent) { return new PdfsCatalogPage(false, parent); },
         {
             {QStringLiteral("library"), pageOf<PdfLibraryPage>(), {}, {}},
             {QStringLiteral("upload"), pageOf<PdfUploadPage>(), {}, {}},
             {QStringLiteral(":id"),
              [](const RouteState &state, QWidget *parent) {
                  return new PdfDetailPage(pathId(state, QStringLiteral("id")), parent);
              },
              {
                  {QStringLiteral("read"),
                   [](const RouteState &state, QWidget *parent) -> QWidget * {
                       // All four values come from the location, so a reader can be rebuilt from
                       // its path and query alone.
                       const PdfReaderArgs args = pdfReaderArgs(state);
                       return new PdfReaderPage(args.pdfId, args.saveToFile, args.title, args.premium, parent);
                   },
                   {},
                   // Another PDF, title or mode is another page.
                   [](const RouteState &state) { return state.fullLocation(); }},
              },
              {}},
         },
         {}},
    };
}

// Any tab value but "audio", or none at all, opens the PDF tab.
int digitalsInitialTab(const RouteState &state)
{
    return queryFlag(state, QStringLiteral("tab"), QStringLiteral("audio")) ? 1 : 0;
}

// The values are positional and must follow the field order of AudioPlayerArgs. Without "part" the
// player starts at 1, the same default as the struct's.
AudioPlayerArgs audioPlayerArgs(const RouteState &state)
{
    return {pathId(state, QStringLiteral("id")), queryInt(state, QStringLiteral("part"), 1)};
}

// Premium is read first because it limits the download mode.
PdfReaderArgs pdfReaderArgs(const RouteState &state)
{
    const bool premium = queryFlag(state, QStringLiteral("premium"));
    PdfReaderArgs args;
    args.pdfId = pathId(state, QStringLiteral("id"));
    // Premium overrules a download request: "?download" set together with "premium" yields
    // saveToFile false, and only a non-premium PDF can have it true.
    args.saveToFile = queryFlag(state, QStringLiteral("download")) && !premium;
    // A missing title becomes "PDF".
    args.title = queryText(state, QStringLiteral("title"), QStringLiteral("PDF"));
    args.premium = premium;
    return args;
}

} // namespace kiru
