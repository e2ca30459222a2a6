#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace console {

struct PdfPagesApi;

enum class Paper { Letter, A4 };

// TALLOWAY_PAPER: "a4" (either case) for A4, US Letter otherwise.
Paper paperSetting();

// The printer stream on the paper of a line printer, as a PDF written to a descriptor: 80
// columns and 66 lines of a monospace font a page. CR LF ends a line, a form feed the page, a
// character after the 80th of a line starts the next line, and the 67th line a new page, as on
// continuous paper. Pages that come out blank at the end are not kept. Below the 66 lines each
// page has a footer: the title, the day `printed` and "page n of m"; the pages are therefore
// written when the report is finished.
class PdfPaper {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kLines = 66;

  // Loads the page module at the first PDF of the process; throws RunTimeFailure
  // ("Device unavailable") when there is no module or no document can be made.
  PdfPaper(int descriptor, Paper paper, const std::string& title,
           std::time_t printed = std::time(nullptr));
  ~PdfPaper();
  PdfPaper(const PdfPaper&) = delete;
  PdfPaper& operator=(const PdfPaper&) = delete;

  // False once a write to the descriptor has failed; nothing more is written then.
  bool feed(std::string_view bytes);
  // Puts out the last page and ends the document; false when a write failed.
  bool finish();

 private:
  const PdfPagesApi* api_;
  void* document_ = nullptr;
};

}  // namespace console
