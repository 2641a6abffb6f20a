#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

#include "loopback_http_server.h"
#include "sample_routes.h"
#include "sample_store.h"

namespace kiru::sample {

// The rental offers and requests the sample service keeps while it runs.
struct RentalsSample {
    QList<QJsonObject> offers;
    // Account id -> the offers it has requested (pending approval).
    QHash<int, QSet<int>> requested;
    // Offer id -> its cover: drawn on first request, or the uploaded one.
    QHash<int, QByteArray> drawnCovers;
    // Requests with "owner_id" and "renter_id" beside what the hub shows.
    QList<QJsonObject> transactions;
    // Transaction id -> its payment screenshot, drawn or uploaded.
    QHash<int, QByteArray> screenshots;
    int nextOfferId = 0;
    int nextTransactionId = 7001;
};

QJsonObject *rentalOfferById(RentalsSample &sample, int id);
const QJsonObject *rentalOfferById(const RentalsSample &sample, int id);

// Pending, active and returned requests on the sample account's offers, its
// own pending request and one book it holds from another owner.
void seedRentalTransactions(RentalsSample &sample, int sampleAccountId);
// Records a renter's request of an offer as a pending transaction.
void addRentalRequest(RentalsSample &sample, const SampleStore::Account &renter, const QJsonObject &offer,
                      const QString &phone, const QByteArray &screenshot);
// The owner's actions ("mine", "update_status", "create", "update",
// "approve_request", "reject_request", "return_rental") for a signed-in
// account; false when the action is none of them.
bool handleRentalOwnerAction(RentalsSample &sample, SampleStore::Account &account, const QString &action,
                             const httpkit::HttpRequest &request, httpkit::HttpReply &reply);
// Serves the payment screenshots under /sample-media/rental-screenshot/.
void registerRentalScreenshots(SampleContext &context, std::shared_ptr<RentalsSample> sample);

} // namespace kiru::sample
