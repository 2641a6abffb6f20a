#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include "sample_routes.h"

namespace kiru::test {

// The local sample web service in this process (tests that link
// kiru_sample_service).
struct SampleService {
    SampleService()
    {
        sample::registerAllRoutes(context);
        // The test fails (its requests then fail too) instead of the whole
        // run aborting.
        if (!server.listen(0))
            QTest::qFail("sample service: could not listen on 127.0.0.1", __FILE__, __LINE__);
    }
    QUrl url() const { return QUrl(server.baseUrl()); }

    httpkit::LoopbackHttpServer server;
    sample::SampleStore store;
    sample::SampleContext context{server, store, {}};
};

// Plays a browser: loads the website's page and follows its "Continue to
// desktop app" link.
inline void browse(QNetworkAccessManager &network, const QUrl &page)
{
    QNetworkReply *reply = network.get(QNetworkRequest(page));
    QObject::connect(reply, &QNetworkReply::finished, reply, [&network, reply] {
        reply->deleteLater();
        const QString html = QString::fromUtf8(reply->readAll());
        const auto link = QRegularExpression("href=\"([^\"]+)\"").match(html);
        if (link.hasMatch()) {
            const QString href = link.captured(1).replace("&amp;", "&");
            QNetworkReply *callback = network.get(QNetworkRequest(QUrl(href)));
            QObject::connect(callback, &QNetworkReply::finished, callback, &QObject::deleteLater);
        }
    });
}

} // namespace kiru::test
