#include "report/table_writer.hpp"

#include <algorithm>
#include <variant>

namespace report {

namespace {

// Bytes go to the sink once this many have gathered: few calls, little memory.
constexpr std::size_t kPieceSize = std::size_t(32) << 10;
// The rows whose texts the text table measures before it writes its first line.
constexpr std::size_t kMeasuredRows = 1000;

void appendCellText(std::string& out, const Cell& cell) {
  if (const float* value = std::get_if<float>(&cell)) {
    appendFigure(out, *value);
  } else if (const double* sum = std::get_if<double>(&cell)) {
    appendFigure(out, *sum);
  } else if (const std::string* text = std::get_if<std::string>(&cell)) {
    out += *text;
  }
}

void appendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// The bytes of a writer, handed on a piece at a time.
class Pieces {
 public:
  explicit Pieces(ByteSink sink) : sink_(std::move(sink)) { bytes_.reserve(kPieceSize + 1024); }
  std::string& bytes() { return bytes_; }
  void handOnWhenFull() {
    if (bytes_.size() >= kPieceSize) handOn();
  }
  void handOn() {
    if (!bytes_.empty()) sink_(bytes_);
    bytes_.clear();
  }

 private:
  ByteSink sink_;
  std::string bytes_;
};

class CsvWriter : public TableWriter {
 public:
  CsvWriter(const Table& head, ByteSink sink) : pieces_(std::move(sink)) {
    std::string& out = pieces_.bytes();
    for (std::size_t i = 0; i < head.columns.size(); ++i) {
      if (i > 0) out += ',';
      appendCsvField(out, head.columns[i].name);
    }
    out += "\r\n";
  }
  void note(std::string_view) override {}
  void row(std::span<const Cell> cells) override {
    std::string& out = pieces_.bytes();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) out += ',';
      if (const std::string* text = std::get_if<std::string>(&cells[i])) {
        appendCsvField(out, *text);
      } else {
        appendCellText(out, cells[i]);
      }
    }
    out += "\r\n";
    pieces_.handOnWhenFull();
  }
  void end() override { pieces_.handOn(); }

 private:
  Pieces pieces_;
};

class TextWriter : public TableWriter {
 public:
  TextWriter(const Table& head, ByteSink sink)
      : title_(head.title), columns_(head.columns), pieces_(std::move(sink)) {
    for (const Column& column : head.columns) {
      std::vector<std::string>& lines = headingLines_.emplace_back();
      std::size_t start = 0;
      for (std::size_t end; (end = column.heading.find('\n', start)) != std::string::npos;
           start = end + 1) {
        lines.push_back(column.heading.substr(start, end - start));
      }
      lines.push_back(column.heading.substr(start));
      headingDepth_ = std::max(headingDepth_, lines.size());
      std::size_t width = 0;
      for (const std::string& line : lines) width = std::max(width, line.size());
      widths_.push_back(width);
    }
  }
  void note(std::string_view line) override {
    if (started_) {
      writeNote(line);
    } else {
      measured_.emplace_back(std::string(line));
    }
  }
  void row(std::span<const Cell> cells) override {
    std::vector<std::string> texts(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) appendCellText(texts[i], cells[i]);
    if (started_) {
      writeLine(texts);
      pieces_.handOnWhenFull();
      return;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
      widths_[i] = std::max(widths_[i], texts[i].size());
    measured_.emplace_back(std::move(texts));
    if (++measuredRows_ > kMeasuredRows) start();
  }
  void end() override {
    if (!started_) start();
    pieces_.handOn();
  }

 private:
  using Entry = std::variant<std::string, std::vector<std::string>>;  // a note or a row

  void writeNote(std::string_view line) {
    pieces_.bytes() += line;
    pieces_.bytes() += '\n';
  }
  void writeLine(const std::vector<std::string>& texts) {
    std::string& out = pieces_.bytes();
    const std::size_t lineStart = out.size();
    bool first = true;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (!columns_[i].inText) continue;
      if (!first) out += "  ";
      first = false;
      const std::size_t pad = widths_[i] - std::min(widths_[i], texts[i].size());
      if (!columns_[i].text) out.append(pad, ' ');
      out += texts[i];
      if (columns_[i].text) out.append(pad, ' ');
    }
    const std::size_t last = out.find_last_not_of(' ');
    out.resize(last == std::string::npos || last < lineStart ? lineStart : last + 1);
    out += '\n';
  }
  void start() {
    started_ = true;
    for (const std::string& title : title_) writeNote(title);
    if (!title_.empty()) writeNote("");
    for (std::size_t depth = headingDepth_; depth > 0; --depth) {
      std::vector<std::string> headings;
      for (const std::vector<std::string>& lines : headingLines_) {
        headings.push_back(lines.size() >= depth ? lines[lines.size() - depth] : "");
      }
      writeLine(headings);
    }
    for (const Entry& entry : measured_) {
      if (const std::string* line = std::get_if<std::string>(&entry)) {
        writeNote(*line);
      } else {
        writeLine(std::get<std::vector<std::string>>(entry));
      }
      pieces_.handOnWhenFull();
    }
    measured_.clear();
    measured_.shrink_to_fit();
  }

  std::vector<std::string> title_;
  std::vector<Column> columns_;
  Pieces pieces_;
  std::vector<std::vector<std::string>> headingLines_;
  std::size_t headingDepth_ = 0;
  std::vector<std::size_t> widths_;
  std::vector<Entry> measured_;
  std::size_t measuredRows_ = 0;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<TableWriter> textTableWriter(const Table& head, ByteSink sink) {
  return std::make_unique<TextWriter>(head, std::move(sink));
}

std::unique_ptr<TableWriter> csvTableWriter(const Table& head, ByteSink sink) {
  return std::make_unique<CsvWriter>(head, std::move(sink));
}

void writeTable(const Table& table, TableWriter& writer) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (const auto& [before, note] : table.notes) {
      if (before == r) writer.note(note);
    }
    writer.row(table.rows[r]);
  }
  for (const auto& [before, note] : table.notes) {
    if (before >= table.rows.size()) writer.note(note);
  }
  writer.end();
}

}  // namespace report
