#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.hpp"

namespace test_support {

const std::string kReport = REPORT_PATH;

struct ReportRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

// talloway-report with the arguments, in the folder, with the data folder set to it.
// `settings` are NAME=value words put before the command, `shell` a command line of the same
// shell run before it (`ulimit -f 1`, say). Standard input is empty.
inline ReportRun runReport(const test_support::ScratchFolder& folder,
                           const std::vector<std::string>& arguments,
                           const std::string& settings = "", const std::string& shell = "") {
  std::string command =
      "cd " + quoted(folder.path().string()) + " && " + shell + (shell.empty() ? "" : " && ") +
      "TALLOWAY_DATA=" + quoted(folder.path().string()) + " " + settings + " " + quoted(kReport);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " </dev/null >.out 2>.err";
  const int raw = std::system(command.c_str());
  ReportRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, folder.read(".out"), folder.read(".err")};
  std::filesystem::remove(folder.path() / ".out");
  std::filesystem::remove(folder.path() / ".err");
  return run;
}

// What a command line prints on standard output.
inline std::string commandOutput(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, n);
  }
  if (pipe) ::pclose(pipe);
  return text;
}

// The words of a PDF's text (a chart's), as a reader copies them out.
inline std::string pdfText(const test_support::ScratchFolder& folder, const std::string& name) {
  return commandOutput("pdftotext " + quoted(folder / name) + " -");
}

using CsvRow = std::vector<std::string>;

// The records of a CSV text of unquoted fields, each line ended by CR LF.
inline std::vector<CsvRow> csvRows(const std::string& text) {
  std::vector<CsvRow> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    CsvRow fields;
    std::size_t from = 0;
    for (;;) {
      const std::size_t comma = line.find(',', from);
      fields.push_back(line.substr(from, comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    rows.push_back(fields);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return rows;
}

// The blank-separated words of a printed line.
inline std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

}  // namespace test_support
