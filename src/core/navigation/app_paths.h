#pragma once

#include <QString>
#include <optional>

namespace kiru {

// Whether an app path (a query may follow) needs a signed-in user.
bool isAuthedAppPath(const QString &path);

// Whether a path belongs to the app itself (it equals one of the app's path
// prefixes or lies below one), rather than to the website.
bool isNativeAppPath(const QString &path);

// Whether a target taken from a link or a query (a `next`, a website path) is
// a path on our own site: it starts with exactly one "/" and holds no control
// character. Anything else ("//other.host/x", "/\other.host", "/\t/x", a full
// address) is no target at all.
bool isSingleSlashRelativePath(const QString &target);

// Whether a location the web service gave (a post's link, a connected
// book's page) opens a page of this app: a single-slash path below one of the
// app's prefixes that holds no other address ("/auth//x://other.host/3").
bool isInAppLocation(const QString &location);

// A website path taken from a link, a query or a navigation's extra value,
// with a "/" put in front when it lacks one; no value for a full address,
// anything that would leave the site ("//other.host/x") or a path holding a
// control character.
std::optional<QString> sitePathTarget(const std::optional<QString> &target);

// The sign-in page's location for a target: "/login?next=<target>".
QString loginLocation(const QString &next);

// The parent page of a location (its query and fragment are ignored).
QString parentPageLocation(const QString &location);

} // namespace kiru
