/*
 * Answers the browser's session hand-off with an HTML page and the PDF stream lookup with a reply
 * in the service's envelope. Both find the account through the shared store, the first from a
 * token in the query, the second from the request as it came.
 */
#include <QJsonObject>

#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The body goes into the page as markup, so callers must escape any text they put in it.
httpkit::HttpReply htmlPage(const QString &body, int status = 200)
{
    const QString page = QStringLiteral("<!doctype html><title>Kiru Books</title><h1>Kiru Books</h1>") + body;
    httpkit::HttpReply reply = httpkit::HttpReply::text(page.toUtf8(), status, "text/html; charset=utf-8");
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    // The session page's own address carries the access token; this header keeps the browser from
    // passing that address on as the referrer.
    reply.headers.append(qMakePair(QByteArray("Referrer-Policy"), QByteArray("no-referrer")));
    return reply;
}

} // namespace

// The website's session hand-off, which the browser opens for a signed-in
// user, and the PDF stream lookup the bridge makes before it. The sample
// site only says what it would show.
void registerWebviewBridgeRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    context.server.on(QStringLiteral("/api/mobile-session.php"), [&store](const httpkit::HttpRequest &request) {
        // A browser following a link sends no bearer header, so the query's token is put into a
        // copy of the request and signedIn can check it as usual.
        httpkit::HttpRequest asBearer = request;
        asBearer.headers.insert("authorization",
                                "Bearer " + request.queryValue(QStringLiteral("access_token")).toUtf8());
        const SampleStore::Account *account = store.signedIn(asBearer);
        if (!account)
            return htmlPage(QStringLiteral("<p>This sign-in link is no longer valid.</p>"), 401);
        const QString redirect = request.queryValue(QStringLiteral("redirect"));
        return htmlPage(QStringLiteral("<p>Signed in as %1.</p><p>The website would now show %2.</p>")
                            .arg(account->user.value(QStringLiteral("email")).toString().toHtmlEscaped(),
                                 redirect.toHtmlEscaped()));
    });

    context.server.on(QStringLiteral("/api/pdf-stream-url.php"), [&store](const httpkit::HttpRequest &request) {
        if (!store.signedIn(request))
            return fail(QStringLiteral("Unauthorized"), 401);
        // Signed-in readers are refused too, but with 403, which the caller can tell from the 401
        // for a missing sign-in.
        return fail(QStringLiteral("PDF access denied"), 403);
    });
}

} // namespace kiru::sample
