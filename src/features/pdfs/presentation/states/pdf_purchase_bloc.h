#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/state_holder.h"
#include "features/pdfs/domain/entities/pdf_resource_entity.h"
#include "features/pdfs/domain/usecases/get_pdf_payment_info_use_case.h"
#include "features/pdfs/domain/usecases/purchase_pdf_use_case.h"

namespace kiru {

struct PdfPurchaseState {
    PdfActionStatus status = PdfActionStatus::initial;
    std::optional<QJsonObject> paymentInfo;
    std::optional<QString> errorMessage;

    bool operator==(const PdfPurchaseState &) const = default;
};

struct PdfPurchasePaymentInfoLoad {
    bool operator==(const PdfPurchasePaymentInfoLoad &) const = default;
};

using PdfPurchaseEvent = std::variant<PdfPurchasePaymentInfoLoad>;

// The holder of an in-app purchase. PDFs are bought through the website's
// checkout in the browser, so no page uses it and the web service offers no
// payment details: a load only reports that it started.
class PdfPurchaseBloc : public Bloc<PdfPurchaseEvent, PdfPurchaseState> {
public:
    PdfPurchaseBloc(std::shared_ptr<GetPdfPaymentInfoUseCase> getPaymentInfo,
                    std::shared_ptr<PurchasePdfUseCase> purchase)
        : m_getPaymentInfo(std::move(getPaymentInfo)), m_purchase(std::move(purchase))
    {
    }

protected:
    void handle(PdfPurchaseEvent) override
    {
        emit(PdfPurchaseState{PdfActionStatus::loading, state().paymentInfo, std::nullopt});
    }

private:
    std::shared_ptr<GetPdfPaymentInfoUseCase> m_getPaymentInfo;
    std::shared_ptr<PurchasePdfUseCase> m_purchase;
};

} // namespace kiru
