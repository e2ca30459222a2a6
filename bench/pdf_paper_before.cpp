// The PDF pages of before the glyph runs: each line laid out and shaped by pango, the font found
// through the system's fontconfig configuration. Kept so that pdf_bench measures both in one run.
#include "bench/pdf_paper_before.hpp"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <vector>

namespace console_before {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMargin = kPointsPerInch / 2;
constexpr const char* kFont = "DejaVu Sans Mono 10";

struct PaperSize {
  double width;
  double height;
};

PaperSize paperSize(Paper paper) {
  return paper == Paper::A4 ? PaperSize{595.276, 841.89} : PaperSize{612, 792};
}

// Printer bytes from 128 on are taken as Latin-1, so that any stream gives valid text.
std::string utf8Of(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += char(0xC0 | (byte >> 6));
      text += char(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

// Where the document goes. Cairo does not always pass a failed write on to the surface's
// status, so the failure is noted here.
struct Output {
  int descriptor;
  bool failed = false;
};

cairo_status_t writeAll(void* closure, const unsigned char* data, unsigned int length) {
  Output& output = *static_cast<Output*>(closure);
  while (length > 0 && !output.failed) {
    const ssize_t n = ::write(output.descriptor, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) output.failed = true;
    if (output.failed) return CAIRO_STATUS_WRITE_ERROR;
    data += n;
    length -= unsigned(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

struct PdfPaper::Pages {
  Pages(int descriptor, Paper paper, const std::string& title);
  ~Pages();

  void feed(char c);
  void endLine();
  void endPage();
  void draw();
  bool failed() const {
    return output.failed || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS;
  }

  Output output;
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;
  PangoLayout* layout = nullptr;
  double left = 0;
  double pitch = 0;
  std::vector<std::string> lines;  // the lines ended on this page
  std::string line;                // the line being printed, as long as it was written
  std::size_t column = 0;
  bool inked = false;         // a printable character is on this page
  bool topOfForm = false;     // the last page filled up and nothing came since
  int blankPagesPending = 0;  // blank pages kept only if a printed page follows
  int pagesShown = 0;
};

PdfPaper::Pages::Pages(int descriptor, Paper paper, const std::string& title) : output{descriptor} {
  const PaperSize size = paperSize(paper);
  surface = cairo_pdf_surface_create_for_stream(writeAll, &output, size.width, size.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "TALLOWAY");
  cairo = cairo_create(surface);
  layout = pango_cairo_create_layout(cairo);
  // Unhinted metrics keep every advance the font's own, so the 80 columns stay straight.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  PangoContext* context = pango_layout_get_context(layout);
  pango_cairo_context_set_font_options(context, options);
  // Points of the font are points of the page (pango assumes a 96 dpi screen otherwise).
  pango_cairo_context_set_resolution(context, kPointsPerInch);
  cairo_font_options_destroy(options);
  PangoFontDescription* font = pango_font_description_from_string(kFont);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_context_changed(layout);

  pango_layout_set_text(layout, std::string(kColumns, 'M').c_str(), -1);
  PangoRectangle ink;
  PangoRectangle logical;
  pango_layout_get_extents(layout, &ink, &logical);
  // Centred on the page, on a whole number of columns, as a printer's left margin is.
  const double advance = double(logical.width) / PANGO_SCALE / kColumns;
  left = std::round((size.width / advance - kColumns) / 2) * advance;
  pitch = (size.height - 2 * kMargin) / kLines;
  cairo_set_source_rgb(cairo, 0, 0, 0);
}

PdfPaper::Pages::~Pages() {
  g_object_unref(layout);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}

void PdfPaper::Pages::feed(char c) {
  switch (c) {
    case '\r':
      column = 0;
      return;
    case '\n':
      endLine();
      return;
    case '\f':
      // At the top of a fresh sheet a form feed has nothing to eject.
      if (topOfForm) {
        topOfForm = false;
        return;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      endPage();
      return;
    default:
      break;
  }
  if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;
  topOfForm = false;
  // The printer's own rule: a character after the 80th of a line goes on the next line.
  if (column >= std::size_t(kColumns)) endLine();
  if (line.size() <= column) line.resize(column + 1, ' ');
  line[column++] = c;
  if (c != ' ') inked = true;
}

void PdfPaper::Pages::endLine() {
  topOfForm = false;
  lines.push_back(std::move(line));
  line.clear();
  column = 0;
  if (lines.size() == std::size_t(kLines)) {
    endPage();
    topOfForm = true;
  }
}

void PdfPaper::Pages::endPage() {
  if (inked) {
    for (; blankPagesPending > 0; --blankPagesPending) cairo_show_page(cairo);
    draw();
  } else {
    ++blankPagesPending;
  }
  lines.clear();
  line.clear();
  column = 0;
  inked = false;
}

void PdfPaper::Pages::draw() {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    pango_layout_set_text(layout, utf8Of(std::string_view(text).substr(0, end + 1)).c_str(), -1);
    cairo_move_to(cairo, left, kMargin + double(i) * pitch);
    pango_cairo_show_layout(cairo, layout);
  }
  cairo_show_page(cairo);
  ++pagesShown;
}

PdfPaper::PdfPaper(int descriptor, Paper paper, const std::string& title)
    : pages_(std::make_unique<Pages>(descriptor, paper, title)) {}

PdfPaper::~PdfPaper() = default;

bool PdfPaper::feed(std::string_view bytes) {
  if (pages_->failed()) return false;
  for (const char c : bytes) pages_->feed(c);
  return !pages_->failed();
}

bool PdfPaper::finish() {
  Pages& pages = *pages_;
  if (!pages.line.empty()) pages.lines.push_back(std::move(pages.line));
  if (pages.inked) pages.endPage();
  // A document has at least one page, even when nothing was printed on it.
  if (pages.pagesShown == 0) cairo_show_page(pages.cairo);
  cairo_surface_finish(pages.surface);
  return !pages.failed();
}

}  // namespace console_before
