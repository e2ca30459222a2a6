#pragma once

#include "console/printing/pdf_pages_api.hpp"

namespace console {

// The page module's table, loaded at the first call and kept for the life of the process; nullptr
// when no module of this version is found where modulePaths looks.
const PdfPagesApi* pdfPagesModule();

}  // namespace console
