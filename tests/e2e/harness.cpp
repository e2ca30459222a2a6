#include "tests/e2e/harness.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace test_support {

namespace fs = std::filesystem;

std::string Run::at(int row, int column, std::size_t length) const {
  return rows.at(row).substr(column - 1, length);
}

std::string Run::colorAt(int row, int column) const {
  return colors.at(row).substr(2 * (column - 1), 2);
}

std::string shownRow(const Run& run, int row) {
  return std::size_t(row) < run.rows.size() ? run.rows[std::size_t(row)] : padded("(missing)");
}

std::string shownColor(const Run& run, int row, int column) {
  return std::size_t(row) < run.colors.size() ? run.colorAt(row, column) : "(missing)";
}

std::vector<std::string> printerLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

namespace {

std::vector<std::string> splitRows(const std::string& text) {
  std::vector<std::string> result{""};
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

Run runProgram(const std::string& program, const test_support::ScratchFolder& folder,
               const std::string& keys, const std::map<std::string, std::string>& environment) {
  folder.write(".keys", keys);
  std::string command = "cd " + shellQuote(folder.path().string()) + " && env";
  std::map<std::string, std::string> settings{{"TALLOWAY_COLORS", ".colors"}};
  for (const auto& [name, value] : environment) settings[name] = value;
  for (const auto& [name, value] : settings) command += " " + name + "=" + shellQuote(value);
  command += " " + shellQuote(program) + " <.keys >.dump 2>.stderr";
  const int raw = std::system(command.c_str());
  Run run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.dump = folder.read(".dump");
  run.rows = splitRows(run.dump);
  run.colors = splitRows(folder.read(".colors"));
  run.printer = folder.read("PRINTER.TXT");
  for (const char* scratch : {".keys", ".dump", ".stderr", ".colors"}) {
    std::error_code ignored;
    fs::remove(folder.path() / scratch, ignored);
  }
  return run;
}

}  // namespace test_support
