#pragma once

// The PDF pages as a loadable module of their own (libtalloway_pdf_pages.so), so that a program
// loads cairo and its fonts only when a report is printed to a PDF folder, never at its start.
// A plain C table of functions: the module and the programs agree on it by its version alone.
#include <cstddef>
#include <ctime>

namespace console {

inline constexpr int kPdfPagesVersion = 1;
inline constexpr const char* kPdfPagesEntry = "tallowayPdfPages";

struct PdfPagesApi {
  int version;
  // A document on the descriptor, or nullptr when none can be made. `paper` is 0 for US Letter,
  // 1 for A4; `printed` is when the report was printed.
  void* (*open)(int descriptor, int paper, const char* title, std::time_t printed);
  // False once a write to the descriptor has failed.
  bool (*feed)(void* document, const char* bytes, std::size_t length);
  // Puts out the last page and ends the document; false when a write failed.
  bool (*finish)(void* document);
  void (*close)(void* document);
};

}  // namespace console

// The module's one exported symbol.
extern "C" const console::PdfPagesApi* tallowayPdfPages();
