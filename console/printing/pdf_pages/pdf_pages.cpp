// The PDF pages of a printer stream: cairo's PDF surface, the one font file of the page opened
// once, and each page's lines drawn as one run of glyphs taken from the font's character map.
// This is the code of the module that the programs load at their first PDF.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "console/printing/pdf_pages_api.hpp"

namespace console {

namespace {

constexpr int kColumns = 80;
constexpr int kLines = 66;
constexpr double kPointsPerInch = 72;
constexpr double kMargin = kPointsPerInch / 2;
constexpr double kFontSize = 10;  // points, which are the PDF surface's units
constexpr double kFootSize = 8;
constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr const char* kFontFile = TALLOWAY_PAGE_FONT;

enum class Paper { Letter, A4 };

struct PaperSize {
  double width;
  double height;
};

PaperSize paperSize(Paper paper) {
  return paper == Paper::A4 ? PaperSize{595.276, 841.89} : PaperSize{612, 792};
}

// The character a printer byte stands for: ASCII as it is, 160 to 255 as Latin-1, and 128 to
// 159 (control codes in Latin-1, which no font draws) as the replacement character, a visible
// mark that is the same for each of them.
char32_t characterOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? U'\uFFFD' : char32_t(byte);
}

bool printable(unsigned char byte) {
  return byte >= 0x20 && byte != 0x7F;
}

// The page's font: a pattern naming its one file, which cairo opens as it is. Parsing the
// system's font configuration was most of the cost of a first PDF, and even a configuration of
// that file alone scans the whole font. Where the file is missing, the system's configuration
// finds the family, or what it has in its place.
FcPattern* fontPattern() {
  if (::access(kFontFile, R_OK) == 0) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(kFontFile));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    return pattern;
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
  FcPatternAddDouble(pattern, FC_SIZE, kFontSize);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  // The match names the font's file, which is all the font needs from here on.
  FcConfigDestroy(config);
  return match;
}

// The font of every page, at its size, and the glyph of each printable byte: made at the first
// PDF of the process and kept for the later ones.
struct Typeface {
  Typeface();

  cairo_scaled_font_t* font = nullptr;
  cairo_scaled_font_t* footFont = nullptr;  // the footer's, smaller
  std::array<unsigned long, 256> glyphs{};
  double advance = 0;
  double ascent = 0;
};

Typeface::Typeface() {
  FcPattern* pattern = fontPattern();
  if (pattern == nullptr) return;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  cairo_matrix_t size;
  cairo_matrix_init_scale(&size, kFontSize, kFontSize);
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  // Unhinted metrics keep every advance the font's own, so the 80 columns stay straight.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  font = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_matrix_t footSize;
  cairo_matrix_init_scale(&footSize, kFootSize, kFootSize);
  footFont = cairo_scaled_font_create(face, &footSize, &identity, options);
  if (cairo_scaled_font_status(footFont) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(footFont);
    footFont = nullptr;
  }
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(font);
    font = nullptr;
    return;
  }
  // Each byte's glyph straight from the font's character map: shaping each one through cairo
  // would load the outline and metrics of 190 glyphs where a report uses a few dozen.
  FT_Face ft = cairo_ft_scaled_font_lock_face(font);
  if (ft == nullptr) {
    cairo_scaled_font_destroy(font);
    font = nullptr;
    return;
  }
  for (int byte = 0; byte < 256; ++byte) {
    if (!printable(static_cast<unsigned char>(byte))) continue;
    glyphs[std::size_t(byte)] =
        FT_Get_Char_Index(ft, characterOf(static_cast<unsigned char>(byte)));
  }
  cairo_ft_scaled_font_unlock_face(font);
  cairo_text_extents_t extents;
  const cairo_glyph_t m{glyphs['M'], 0, 0};
  cairo_scaled_font_glyph_extents(font, &m, 1, &extents);
  // Columns a whole number of points apart, as the pages have always had them (the font's own
  // advance is 6.02 points at 10).
  advance = std::round(extents.x_advance);
  cairo_font_extents_t metrics;
  cairo_scaled_font_extents(font, &metrics);
  ascent = metrics.ascent;
}

const Typeface& typeface() {
  static const Typeface shared;
  return shared;
}

// Where the document goes, gathered into pieces of kOutputPiece: cairo hands on a PDF in many
// small writes. Cairo does not always pass a failed write on to the surface's status, so the
// failure is noted here.
constexpr std::size_t kOutputPiece = 64 * 1024;

struct Output {
  int descriptor;
  std::string pending = {};
  bool failed = false;

  void flush() {
    std::string_view rest = pending;
    while (!rest.empty() && !failed) {
      const ssize_t n = ::write(descriptor, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) failed = true;
      if (n > 0) rest.remove_prefix(std::size_t(n));
    }
    pending.clear();
  }
};

cairo_status_t writeAll(void* closure, const unsigned char* data, unsigned int length) {
  Output& output = *static_cast<Output*>(closure);
  output.pending.append(reinterpret_cast<const char*>(data), length);
  if (output.pending.size() >= kOutputPiece) output.flush();
  return output.failed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

struct Pages {
  Pages(const Typeface& face, int descriptor, Paper paper, const std::string& title,
        std::time_t printed);
  ~Pages();

  void feed(char c);
  void endLine();
  void endPage();
  void draw(const std::vector<std::string>& sheet, std::size_t number);
  void drawFooter(std::size_t number);
  bool finish();
  bool failed() const {
    return output.failed || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS;
  }

  const Typeface& face;
  Output output;
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;
  PaperSize size;
  double left = 0;
  double pitch = 0;
  std::string title;
  std::string date;  // the day the report was printed, as the footer names it
  // The pages are drawn when the report is whole, since each footer counts them all.
  std::vector<std::vector<std::string>> sheets;
  std::vector<std::string> lines;  // the lines ended on this page
  std::string line;                // the line being printed, as long as it was written
  std::size_t column = 0;
  bool inked = false;              // a printable character is on this page
  bool topOfForm = false;          // the last page filled up and nothing came since
  int blankPagesPending = 0;       // blank pages kept only if a printed page follows
  std::vector<cairo_glyph_t> run;  // the glyphs of the line being drawn
};

// "December 24, 2026" in local time, in English whatever the locale, as the reports are.
std::string dayOf(std::time_t time) {
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  std::tm local{};
  if (::localtime_r(&time, &local) == nullptr) return "";
  return std::string(kMonths[local.tm_mon % 12]) + " " + std::to_string(local.tm_mday) + ", " +
         std::to_string(local.tm_year + 1900);
}

Pages::Pages(const Typeface& typeface, int descriptor, Paper paper, const std::string& name,
             std::time_t printed)
    : face(typeface),
      output{descriptor},
      size(paperSize(paper)),
      title(name),
      date(dayOf(printed)) {
  surface = cairo_pdf_surface_create_for_stream(writeAll, &output, size.width, size.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "TALLOWAY");
  cairo = cairo_create(surface);
  // Centred on the page, on a whole number of columns, as a printer's left margin is.
  left = std::round((size.width / face.advance - kColumns) / 2) * face.advance;
  pitch = (size.height - 2 * kMargin) / kLines;
  run.reserve(kColumns);
  output.pending.reserve(kOutputPiece);
}

Pages::~Pages() {
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}

void Pages::feed(char c) {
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
  if (!printable(static_cast<unsigned char>(c))) return;
  topOfForm = false;
  // The printer's own rule: a character after the 80th of a line goes on the next line.
  if (column >= std::size_t(kColumns)) endLine();
  if (line.size() <= column) line.resize(column + 1, ' ');
  line[column++] = c;
  if (c != ' ') inked = true;
}

void Pages::endLine() {
  topOfForm = false;
  lines.push_back(std::move(line));
  line.clear();
  column = 0;
  if (lines.size() == std::size_t(kLines)) {
    endPage();
    topOfForm = true;
  }
}

void Pages::endPage() {
  if (inked) {
    for (; blankPagesPending > 0; --blankPagesPending) sheets.emplace_back();
    sheets.push_back(std::move(lines));
  } else {
    ++blankPagesPending;
  }
  lines.clear();
  line.clear();
  column = 0;
  inked = false;
}

void Pages::draw(const std::vector<std::string>& sheet, std::size_t number) {
  cairo_set_scaled_font(cairo, face.font);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  run.clear();
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    const std::string& text = sheet[i];
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    const double baseline = kMargin + double(i) * pitch + face.ascent;
    // Blanks are where no glyph is: each glyph has its column's place of its own.
    for (std::size_t at = 0; at <= end; ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte != ' ') {
        run.push_back({face.glyphs[byte], left + double(at) * face.advance, baseline});
      }
    }
  }
  if (!run.empty()) cairo_show_glyphs(cairo, run.data(), int(run.size()));
  drawFooter(number);
  cairo_show_page(cairo);
}

// In the foot margin, below the 66 lines, in a smaller grey type: the title at the left, the
// day printed in the middle and "page n of m" at the right of the body's 80 columns.
void Pages::drawFooter(std::size_t number) {
  if (face.footFont == nullptr) return;
  cairo_set_scaled_font(cairo, face.footFont);
  cairo_set_source_rgb(cairo, 0.35, 0.35, 0.35);
  const double baseline = size.height - kMargin * 0.4;
  const double right = left + kColumns * face.advance;
  const std::string page =
      "page " + std::to_string(number) + " of " + std::to_string(sheets.size());
  const auto show = [&](const std::string& text, double at, double alignment) {
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(face.footFont, text.c_str(), &extents);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(face.footFont, at - extents.x_advance * alignment,
                                         baseline, text.data(), int(text.size()), &glyphs, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
      cairo_show_glyphs(cairo, glyphs, count);
    }
    cairo_glyph_free(glyphs);
  };
  show(title, left, 0);
  show(date, (left + right) / 2, 0.5);
  show(page, right, 1);
}

bool Pages::finish() {
  if (!line.empty()) lines.push_back(std::move(line));
  if (inked) endPage();
  // A document has at least one page, even when nothing was printed on it.
  if (sheets.empty()) sheets.emplace_back();
  for (std::size_t i = 0; i < sheets.size(); ++i) draw(sheets[i], i + 1);
  cairo_surface_finish(surface);
  output.flush();
  return !failed();
}

void* openPages(int descriptor, int paper, const char* title, std::time_t printed) {
  const Typeface& face = typeface();
  // Without a font there is nothing to print with.
  if (face.font == nullptr) return nullptr;
  auto* pages = new Pages(face, descriptor, paper == 1 ? Paper::A4 : Paper::Letter, title, printed);
  if (pages->failed()) {
    delete pages;
    return nullptr;
  }
  return pages;
}

bool feedPages(void* document, const char* bytes, std::size_t length) {
  Pages& pages = *static_cast<Pages*>(document);
  if (pages.failed()) return false;
  for (std::size_t i = 0; i < length; ++i) pages.feed(bytes[i]);
  return !pages.failed();
}

bool finishPages(void* document) {
  return static_cast<Pages*>(document)->finish();
}

void closePages(void* document) {
  delete static_cast<Pages*>(document);
}

}  // namespace

}  // namespace console

extern "C" __attribute__((visibility("default"))) const console::PdfPagesApi* tallowayPdfPages() {
  static constexpr console::PdfPagesApi api{console::kPdfPagesVersion, console::openPages,
                                            console::feedPages, console::finishPages,
                                            console::closePages};
  return &api;
}
