#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/printing/pdf_paper.hpp"

namespace console_before {

using console::Paper;

// The PDF pages as they were drawn before, for the benchmark alone.
class PdfPaper {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kLines = 66;

  PdfPaper(int descriptor, Paper paper, const std::string& title);
  ~PdfPaper();
  PdfPaper(const PdfPaper&) = delete;
  PdfPaper& operator=(const PdfPaper&) = delete;

  bool feed(std::string_view bytes);
  bool finish();

 private:
  struct Pages;
  std::unique_ptr<Pages> pages_;
};

}  // namespace console_before
