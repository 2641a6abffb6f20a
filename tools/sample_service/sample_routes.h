#pragma once

#include <QStringList>

#include "loopback_http_server.h"
#include "sample_store.h"

namespace kiru::sample {

struct SampleOptions {
    quint16 port = 8765;
    bool requireUpdate = false;
};

struct SampleContext {
    httpkit::LoopbackHttpServer &server;
    SampleStore &store;
    SampleOptions options;
};

// One function per feature area; each registers the endpoints it serves.
void registerAppVersionRoutes(SampleContext &context);
void registerAccountRoutes(SampleContext &context);
void registerProfileRoutes(SampleContext &context);
void registerLookupRoutes(SampleContext &context);
void registerWebviewBridgeRoutes(SampleContext &context);
void registerBooksRoutes(SampleContext &context);
void registerHelpRoutes(SampleContext &context);

// Everything the sample web service answers.
void registerAllRoutes(SampleContext &context);

// The token of the account's password-reset link, as the service prints it.
QString resetTokenFor(const SampleStore::Account &account);

} // namespace kiru::sample
