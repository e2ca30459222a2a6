#include "console/printing/stream_file_reader.hpp"

#include "console/bounded_read.hpp"

namespace console {

namespace {

// A line begun in one piece and ended in a later one is held in memory up to this size.
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

std::string StreamFileReader::readFile(const std::string& path) {
  bool any = false;
  const std::string fault =
      readBounded(path, {kLimit, kLimitText, "a printer stream file"}, [&](std::string_view piece) {
        any = true;
        feed(piece);
      });
  if (!fault.empty()) return fault;
  if (!any) return path + " is empty: there is no report in it";
  end();
  return "";
}

void StreamFileReader::feed(std::string_view piece) {
  // A report ends at the end of a line, so a report is named at the start of a line.
  while (!piece.empty()) {
    const std::size_t lineEnd = piece.find('\n');
    if (lineEnd == std::string_view::npos) {
      partial_ += piece;
      // A stream without line ends is handed on as it comes, so that nothing grows unbounded.
      if (partial_.size() >= kPiece) {
        write(partial_);
        partial_.clear();
      }
      return;
    }
    if (partial_.empty()) {
      write(piece.substr(0, lineEnd + 1));
    } else {
      partial_ += piece.substr(0, lineEnd + 1);
      write(partial_);
      partial_.clear();
    }
    piece.remove_prefix(lineEnd + 1);
  }
}

void StreamFileReader::end() {
  if (!partial_.empty()) write(partial_);
  partial_.clear();
  sink_.close();
}

void StreamFileReader::write(std::string_view bytes) {
  if (!sink_.printing()) {
    ++reports_;
    sink_.nameJob("report-" + std::to_string(reports_), "Report " + std::to_string(reports_));
  }
  sink_.write(bytes);
}

}  // namespace console
