#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QStringList>

#include "features/catalog/catalog_app_fixture.h"

namespace kiru::test {

inline const QString kPresaleWalletApi = QStringLiteral("/api/wallet-api.php");

// The whole app as user 7 with a presale service whose answers the test
// sets: campaign 12 ("Tej" at 150, open), the buyer terms not yet accepted,
// order 77 on every order, a wallet of `balance` and a payment that goes
// through.
struct PresaleAppFixture : CatalogAppFixture {
    PresaleAppFixture()
    {
        presale = QJsonObject{{"presale_id", 12},
                              {"title", "Tej"},
                              {"author_name", "Hirut"},
                              {"author_id", 21},
                              {"status", "active"},
                              {"presale_price", 150},
                              {"regular_price", "180"},
                              {"expected_publication_date", "2027-03-01"},
                              {"book_description", "A story of honey wine."}};
        answers.insert(QStringLiteral("presale_detail"), [this](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"item", presale}});
        });
        answers.insert(QStringLiteral("terms_status"), [this](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"accepted", termsAccepted}});
        });
        answers.insert(QStringLiteral("accept_terms"), [this](const HttpRequest &) {
            termsAccepted = true;
            return HttpReply::json({{"success", true}});
        });
        answers.insert(QStringLiteral("place_order"), [this](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}, {"order_id", 77}});
            reply.delayMs = orderDelayMs;
            return reply;
        });
        answers.insert(QStringLiteral("process_payment"),
                       [this](const HttpRequest &) { return HttpReply::json(paymentReply); });
        answers.insert(QStringLiteral("request_refund"), [this](const HttpRequest &) {
            return HttpReply::json(refundReply, refundReply.value(QStringLiteral("success")).toBool() ? 200 : 400);
        });
        service.on(kPresaleWalletApi, [this](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"balance", balance}});
        });
    }

    // The presale actions in the order they reached the service.
    QStringList actions() const
    {
        QStringList seen;
        for (const HttpRequest &request : service.requests()) {
            if (request.path == kCatalogAppPresaleApi)
                seen.append(request.queryValue(QStringLiteral("action")));
        }
        return seen;
    }

    QJsonObject presale;
    bool termsAccepted = false;
    int orderDelayMs = 0;
    double balance = 1250.5;
    QJsonObject paymentReply{{"success", true}};
    QJsonObject refundReply{{"success", true}, {"message", "Refund request received"}};
};

// The text of the page's label of that name, or "<none>".
inline QString labelText(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace kiru::test
