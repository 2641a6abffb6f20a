#pragma once

#include <QJsonObject>

#include "features/pdfs/domain/entities/pdf_resource_entity.h"

namespace kiru {

// Reads a PDF record of the web service. Flags are the JSON true or the
// number 1 only; numbers may come as text.
struct PdfResourceModel {
    static PdfResourceEntity fromJson(const QJsonObject &json);
};

} // namespace kiru
