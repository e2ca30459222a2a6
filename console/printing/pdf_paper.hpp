#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace console {

enum class Paper { Letter, A4 };

// TALLOWAY_PAPER: "a4" (either case) for A4, US Letter otherwise.
Paper paperSetting();

// The printer stream on the paper of a line printer, as a PDF written to a descriptor: 80
// columns and 66 lines of a monospace font a page. CR LF ends a line, a form feed the page, a
// character after the 80th of a line starts the next line, and the 67th line a new page, as on
// continuous paper. Pages that come out blank at the end are not kept.
class PdfPaper {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kLines = 66;

  PdfPaper(int descriptor, Paper paper, const std::string& title);
  ~PdfPaper();
  PdfPaper(const PdfPaper&) = delete;
  PdfPaper& operator=(const PdfPaper&) = delete;

  // False once a write to the descriptor has failed; nothing more is written then.
  bool feed(std::string_view bytes);
  // Puts out the last page and ends the document; false when a write failed.
  bool finish();

 private:
  struct Pages;
  std::unique_ptr<Pages> pages_;
};

}  // namespace console
