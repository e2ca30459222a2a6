/*
 * Passes a report's bytes to the loaded PDF module through its function table, with one document
 * per object. The constructor either obtains a document or throws, so feed, finish and the
 * destructor use api_ and document_ without checking them.
 */
#include "console/printing/pdf_paper.hpp"

#include <strings.h>

#include <cstdlib>

#include "console/printing/pdf_pages_api.hpp"
#include "console/printing/pdf_pages_module.hpp"
#include "console/run_time_failure.hpp"

namespace console {

Paper paperSetting() {
  const char* setting = std::getenv("TALLOWAY_PAPER");
  return setting && ::strcasecmp(setting, "a4") == 0 ? Paper::A4 : Paper::Letter;
}

PdfPaper::PdfPaper(int descriptor, Paper paper, const std::string& title, std::time_t printed)
    : api_(pdfPagesModule()) {
  // Without the module, or without the font and memory for a page, there is no printer.
  if (api_ == nullptr) throw RunTimeFailure(failure::kDeviceUnavailable);
  document_ = api_->open(descriptor, paper == Paper::A4 ? 1 : 0, title.c_str(), printed);
  // A throw here means the destructor never runs, so close is not handed a null document.
  if (document_ == nullptr) throw RunTimeFailure(failure::kDeviceUnavailable);
}

PdfPaper::~PdfPaper() {
  api_->close(document_);
}

bool PdfPaper::feed(std::string_view bytes) {
  return api_->feed(document_, bytes.data(), bytes.size());
}

bool PdfPaper::finish() {
  return api_->finish(document_);
}

}  // namespace console
