#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "report/table.hpp"

namespace report {

// Where a writer's bytes go, in pieces of a bounded size: a saved file, standard output.
using ByteSink = std::function<void(std::string_view bytes)>;

// A table written as its rows come, so that memory stays the same whatever its length. The
// head (title and columns) is the table it is made with; its rows and notes are not used.
class TableWriter {
 public:
  virtual ~TableWriter() = default;
  // A line shown to a person just above the next row (or after the last, before end).
  virtual void note(std::string_view line) = 0;
  virtual void row(std::span<const Cell> cells) = 0;
  // Writes all that is left.
  virtual void end() = 0;
};

// Columns aligned, headings above, the title and notes as lines of their own. The widths are
// those of the first thousand rows; a later, wider cell takes the room it needs on its line.
std::unique_ptr<TableWriter> textTableWriter(const Table& head, ByteSink sink);
// RFC 4180: a header row, CR LF line ends, fields quoted where they need it; no notes.
std::unique_ptr<TableWriter> csvTableWriter(const Table& head, ByteSink sink);

// A whole table, its notes among its rows, through a writer.
void writeTable(const Table& table, TableWriter& writer);

}  // namespace report
