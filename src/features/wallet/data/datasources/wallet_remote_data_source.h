#pragma once

#include <QList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/utils/key_values.h"
#include "features/wallet/domain/entities/wallet_deposit_params.h"
#include "features/wallet/domain/entities/wallet_entities.h"

namespace kiru {

class ApiClient;

// The wallet's endpoint. Every operation returns its value or throws:
// RequestError from the client, AppException with the reply's message, or
// FormatError for a reply of the wrong shape.
class WalletRemoteDataSource {
public:
    explicit WalletRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<WalletSummary> getSummary();
    // A fresh summary's payment info; none when the summary has none.
    QCoro::Task<std::optional<WalletPaymentInfo>> getPaymentInfo();
    // The last 50 movements, in the web service's order.
    QCoro::Task<QList<WalletTransaction>> getTransactions();
    QCoro::Task<> submitDeposit(WalletDepositParams params);

    // The text fields of a deposit, in the order the web service documents
    // them (public for the tests of the exact request).
    static KeyValues depositFields(const WalletDepositParams &params);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
