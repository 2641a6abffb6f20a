#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <optional>
#include <variant>

#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

// What a new reader state changes: fields left out keep their value, except
// the message, which a state carries only when it is made with it.
struct PdfReaderStateChange {
    PdfActionStatus status = PdfActionStatus::initial;
    std::optional<QByteArray> bytes{};
    std::optional<qint64> bytesReceived{};
    std::optional<qint64> bytesTotal{};
    bool clearBytesTotal = false;
    std::optional<QString> errorMessage{};
    std::optional<QString> url{};
};

struct PdfReaderState {
    PdfActionStatus status = PdfActionStatus::initial;
    std::optional<QString> url;
    std::optional<QByteArray> bytes;
    std::optional<QString> errorMessage;
    qint64 bytesReceived = 0;
    std::optional<qint64> bytesTotal;

    PdfReaderState copyWith(PdfReaderStateChange change) const
    {
        PdfReaderState next = *this;
        next.status = change.status;
        if (change.bytes)
            next.bytes = std::move(change.bytes);
        if (change.bytesReceived)
            next.bytesReceived = *change.bytesReceived;
        if (change.bytesTotal)
            next.bytesTotal = change.bytesTotal;
        if (change.clearBytesTotal)
            next.bytesTotal.reset();
        next.errorMessage = std::move(change.errorMessage);
        if (change.url)
            next.url = std::move(change.url);
        return next;
    }

    // The share of the bytes received, when the total is known.
    std::optional<double> loadProgress() const
    {
        if (!bytesTotal || *bytesTotal <= 0)
            return std::nullopt;
        return std::clamp(static_cast<double>(bytesReceived) / static_cast<double>(*bytesTotal), 0.0, 1.0);
    }

    // The bytes are compared by their length only: a state is published on
    // every change of the progress, never by comparing megabytes.
    bool operator==(const PdfReaderState &other) const
    {
        const auto length = [](const std::optional<QByteArray> &bytes) {
            return bytes ? std::optional<qsizetype>(bytes->size()) : std::nullopt;
        };
        return status == other.status && url == other.url && length(bytes) == length(other.bytes) &&
               errorMessage == other.errorMessage && bytesReceived == other.bytesReceived &&
               bytesTotal == other.bytesTotal;
    }
};

struct PdfReaderLoadRequested {
    int id = 0;
    bool useUrl = false;
    bool operator==(const PdfReaderLoadRequested &) const = default;
};

using PdfReaderEvent = std::variant<PdfReaderLoadRequested>;

} // namespace kiru
