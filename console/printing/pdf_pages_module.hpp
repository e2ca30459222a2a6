#pragma once

#include <string>
#include <vector>

#include "console/printing/pdf_pages_api.hpp"

namespace console {

// The page module's table, loaded at the first call and kept for the life of the process; nullptr
// when no module of this version is found.
const PdfPagesApi* pdfPagesModule();

// Where the module is looked for, first to last, for a program at `program` (an absolute path,
// or "" when unknown): the module of the build tree for a program of the build tree, otherwise
// the one installed beside the program's folder, then the one of the configured install prefix.
std::vector<std::string> pdfPagesModulePaths(const std::string& program);

// The program's own path: from /proc, or, where /proc is missing, from the name it was started
// by, made absolute; "" when neither is known.
std::string programPath();

}  // namespace console
