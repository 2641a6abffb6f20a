/*
 * Answers the sample service's account requests: password sign-in and registration, password
 * reset, profile completion, account deletion, and the web pages that sign a browser in for the
 * desktop app. Account state lives in the shared SampleStore, which handlers reach by email, by id
 * or through the request's sign-in token. Sign-in, registration and the desktop page end by
 * issuing a token, and later requests present it to be recognised. Reset tokens are computed from
 * the account instead of stored. The handlers keep a reference to the store, so it must outlive
 * their use by the server.
 */
#include <QCryptographicHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrlQuery>

#include "sample_routes.h"

namespace kiru::sample {

// A password-reset token that needs no memory of its own: the account's id
// and a digest of its current password. It outlives a restart of the service
// (so a new `scripts/run` can open it) and stops working once used.
QString resetTokenFor(const SampleStore::Account &account)
{
    // The password is part of the hashed text, so changing it changes the digest and old tokens
    // stop matching. Changing this format string also invalidates tokens already printed.
    const QByteArray digest = QCryptographicHash::hash(
        QStringLiteral("kiru-sample-reset:%1:%2").arg(account.id).arg(account.password).toUtf8(),
        QCryptographicHash::Sha256);
    // For account 7 the token is "7-" followed by the first 32 hex digits of the digest. The id
    // stays readable because accountOfResetToken needs it to find the account before it can
    // recompute the rest.
    return QStringLiteral("%1-%2").arg(account.id).arg(QString::fromLatin1(digest.toHex().left(32)));
}

namespace {

// Shared by sign-in and registration, so both hand the client the same shape: a newly issued token
// beside the user object.
httpkit::HttpReply signedInReply(SampleStore &store, const SampleStore::Account &account)
{
    return ok({{QStringLiteral("token"), store.issueToken(account.id)}, {QStringLiteral("user"), account.user}});
}

void announce(const QString &line)
{
    QTextStream out(stdout);
    out << line << "\n";
    // Flushing after the line lets someone reading piped output see a printed address while the
    // service is still running.
    out.flush();
}

// The website's desktop sign-in hands the browser back to the app only on
// its own computer: a loopback callback with a state of the right shape.
bool isDesktopCallback(const QUrl &callback)
{
    // Exactly 64 lower-case hex digits; upper-case digits do not match. The expression is static,
    // so it is built once.
    static const QRegularExpression state(QStringLiteral("^[0-9a-f]{64}$"));
    // The host is compared as text, so "localhost" is refused even though it usually means the
    // same machine. QUrl::port() gives -1 when the URL names no port, so the callback must state
    // one explicitly.
    return callback.isValid() && callback.scheme() == QLatin1String("http") &&
           callback.host() == QLatin1String("127.0.0.1") && callback.port() > 0 &&
           callback.path() == QLatin1String("/auth-callback") &&
           state.match(QUrlQuery(callback).queryItemValue(QStringLiteral("state"))).hasMatch();
}

void registerSignInRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    context.server.on(QStringLiteral("/api/login.php"), [&store](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.accountByEmail(field(request, "email"));
        // An account with an empty password cannot sign in here; without that test an empty
        // password field would match it. An unknown email and a wrong password get the same
        // answer, so the reply does not tell them apart.
        if (!account || account->password.isEmpty() || account->password != field(request, "password"))
            return fail(QStringLiteral("Invalid email or password"), 401);
        return signedInReply(store, *account);
    });

    context.server.on(QStringLiteral("/api/register.php"), [&store](const httpkit::HttpRequest &request) {
        const QString email = field(request, "email").trimmed();
        // Problems are collected by field name instead of returning at the first one, so a form
        // can mark all of them after one request. The else branches keep it to one message per
        // field.
        QJsonObject errors;
        if (field(request, "full_name").trimmed().isEmpty())
            errors.insert(QStringLiteral("full_name"), QStringLiteral("Full name is required."));
        if (!email.contains(QLatin1Char('@')))
            errors.insert(QStringLiteral("email"), QStringLiteral("Enter a valid email address."));
        else if (store.accountByEmail(email))
            errors.insert(QStringLiteral("email"), QStringLiteral("An account with this email already exists."));
        // The length is tested first: "abc" confirmed as "xyz" reports only the short password,
        // not the mismatch. The password is not trimmed, so spaces count towards the 8.
        if (field(request, "password").size() < 8)
            errors.insert(QStringLiteral("password"), QStringLiteral("Use at least 8 characters."));
        else if (field(request, "password") != field(request, "confirm_password"))
            errors.insert(QStringLiteral("confirm_password"), QStringLiteral("Passwords do not match."));
        if (!errors.isEmpty()) {
            // Built directly as JSON because the answer carries the errors object next to the
            // message.
            return httpkit::HttpReply::json(
                {{QStringLiteral("success"), false},
                 {QStringLiteral("message"), QStringLiteral("Please correct the highlighted fields.")},
                 {QStringLiteral("errors"), errors}},
                422);
        }
        // Nothing is added to the store until every check has passed. needs_profile starts as
        // false, the value that complete-profile sets when it finishes.
        SampleStore::Account &account =
            store.addAccount(QJsonObject{{QStringLiteral("full_name"), field(request, "full_name").trimmed()},
                                         {QStringLiteral("email"), email},
                                         {QStringLiteral("phone"), field(request, "phone")},
                                         {QStringLiteral("location_city"), field(request, "location_city")},
                                         {QStringLiteral("needs_profile"), false}},
                             field(request, "password"));
        return signedInReply(store, account);
    });

    context.server.on(QStringLiteral("/api/me.php"), [&store](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Unauthorized"), 401);
        return ok({{QStringLiteral("user"), account->user}});
    });

    context.server.on(QStringLiteral("/api/google-auth.php"), [](const httpkit::HttpRequest &) {
        return fail(QStringLiteral("Google sign-in with an ID token is not set up on the sample service"));
    });

    // The answer is a success whether or not the request carried a token, so a client can sign out
    // without handling a failure.
    context.server.on(QStringLiteral("/api/logout.php"), [&store](const httpkit::HttpRequest &request) {
        store.revokeToken(request.bearerToken());
        return ok({{QStringLiteral("message"), QStringLiteral("Signed out")}});
    });
}

// Finds the account from the digits before the first dash, then recomputes its whole token and
// compares. Text that is no number parses as 0, and "007-..." would find account 7, but neither
// passes the full comparison. Returns null when the token does not fit or the account has no
// password.
SampleStore::Account *accountOfResetToken(SampleStore &store, const QString &token)
{
    SampleStore::Account *account = store.accountById(token.section(QLatin1Char('-'), 0, 0).toInt());
    return account && !account->password.isEmpty() && resetTokenFor(*account) == token ? account : nullptr;
}

void registerAccountUpkeepRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    context.server.on(QStringLiteral("/api/forgot-password.php"), [&store](const httpkit::HttpRequest &request) {
        // One path serves both steps: the action "forgot" asks for a token, and any other action
        // is taken as the reset itself.
        if (field(request, "action") == QLatin1String("forgot")) {
            SampleStore::Account *account = store.accountByEmail(field(request, "email"));
            if (account && !account->password.isEmpty()) {
                announce(QStringLiteral("Password reset for %1: open it with scripts/run '/reset-password?token=%2'")
                             .arg(field(request, "email").trimmed(), resetTokenFor(*account)));
            }
            // The same answer goes out whether or not the account exists; only the service's own
            // output shows the difference.
            return ok(
                {{QStringLiteral("message"), QStringLiteral("If that email exists, reset instructions were sent.")}});
        }
        const QString password = field(request, "password");
        SampleStore::Account *account = accountOfResetToken(store, field(request, "token"));
        if (!account)
            return fail(QStringLiteral("This reset link is invalid or has expired."));
        // Refusing here leaves the stored password alone, so the same token still works for
        // another try.
        if (password.size() < 8 || password != field(request, "password_confirmation"))
            return fail(QStringLiteral("Passwords must match and have at least 8 characters."));
        // This assignment is also what retires the token: a different password gives a different
        // digest, with no list of used tokens to update.
        account->password = password;
        return ok({{QStringLiteral("message"), QStringLiteral("Password updated. You can sign in now.")}});
    });

    context.server.on(QStringLiteral("/api/complete-profile.php"), [&store](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Unauthorized"), 401);
        // Counts characters after trimming, not digits: "12345678" has eight and is refused.
        if (field(request, "phone").trimmed().size() < 9)
            return fail(QStringLiteral("Enter a valid phone number."));
        account->user.insert(QStringLiteral("phone"), field(request, "phone").trimmed());
        // A blank email means no change, so the address already in the profile is kept.
        if (!field(request, "email").trimmed().isEmpty())
            account->user.insert(QStringLiteral("email"), field(request, "email").trimmed());
        account->user.insert(QStringLiteral("needs_profile"), false);
        return ok({{QStringLiteral("user"), account->user}});
    });

    context.server.on(QStringLiteral("/api/delete-account.php"), [&store](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Unauthorized"), 401);
        // Case and outer spaces are ignored, so " delete " is accepted.
        if (field(request, "confirm_text").trimmed().toUpper() != QLatin1String("DELETE"))
            return fail(QStringLiteral("Type DELETE to confirm."));
        // The account pointer refers to the entry being removed and must not be used after this
        // call.
        store.removeAccount(account->id);
        return ok({{QStringLiteral("message"), QStringLiteral("Your account has been deleted.")}});
    });
}

// The website's pages for sign-in through the browser. The desktop page
// signs in the sample account at once: its "Continue to desktop app" link
// carries the token back to the app, and the same address is printed so a
// run without a browser can complete it with any HTTP client.
void registerWebsiteSignInPages(SampleContext &context)
{
    SampleStore &store = context.store;
    context.server.on(QStringLiteral("/auth/desktop-login"), [&store](const httpkit::HttpRequest &request) {
        // Strict parsing makes a malformed address invalid instead of repairing it, and
        // isDesktopCallback then refuses it. That check has to stay ahead of issueToken, because
        // the token is sent to this address.
        const QUrl callback(request.queryValue(QStringLiteral("callback")), QUrl::StrictMode);
        if (!isDesktopCallback(callback))
            return httpkit::HttpReply::text("<p>Invalid desktop sign-in callback.</p>", 400,
                                            "text/html; charset=utf-8");
        // Telegram sign-ups have no e-mail address of their own: that account
        // shows profile completion in the app.
        const QString provider = request.queryValue(QStringLiteral("provider"));
        // Any provider other than "telegram", including a missing one, signs in the ordinary
        // sample account.
        const QString email = QString::fromLatin1(provider == QLatin1String("telegram") ? SampleStore::kTelegramEmail
                                                                                        : SampleStore::kSampleEmail);
        SampleStore::Account *account = store.accountByEmail(email);
        if (!account)
            return httpkit::HttpReply::text("<p>The sample account was deleted; restart the sample service.</p>", 410,
                                            "text/html; charset=utf-8");
        QUrl back(callback);
        // Starting from the callback's own query keeps its state value, and access_token is added
        // after it.
        QUrlQuery query(back);
        query.addQueryItem(QStringLiteral("access_token"), store.issueToken(account->id));
        back.setQuery(query);
        // Passing the three texts to one arg() call replaces the markers in a single pass, so a
        // percent sign inside the provider or the address is not taken for a marker.
        announce(QStringLiteral("Desktop sign-in (%1) as %2: the website sends the browser to %3")
                     .arg(provider, email, back.toString()));
        // The provider comes from the request and the address contains "&" and could contain
        // quotes, so each value is escaped before it enters the markup or the href.
        const QString page =
            QStringLiteral("<!doctype html><title>Kiru Books sign-in</title><h1>Kiru Books</h1>"
                           "<p>Signed in with %1 as %2.</p><p><a href=\"%3\">Continue to desktop app</a></p>")
                .arg(provider.toHtmlEscaped(), email.toHtmlEscaped(), back.toString().toHtmlEscaped());
        httpkit::HttpReply reply = httpkit::HttpReply::text(page.toUtf8(), 200, "text/html; charset=utf-8");
        // The page contains a sign-in token, so the browser is told not to store it.
        reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
        return reply;
    });

    context.server.on(QStringLiteral("/auth/telegram-mobile"), [](const httpkit::HttpRequest &) {
        return httpkit::HttpReply::text("<!doctype html><title>Telegram sign-in</title><h1>Kiru Books</h1>"
                                        "<p>Telegram sign-in is not available on the sample service.</p>",
                                        200, "text/html; charset=utf-8");
    });
}

} // namespace

// The three groups register different paths, so their order does not matter. A repeated path would
// replace the earlier handler.
void registerAccountRoutes(SampleContext &context)
{
    registerSignInRoutes(context);
    registerAccountUpkeepRoutes(context);
    registerWebsiteSignInPages(context);
}

} // namespace kiru::sample
