/*
 * Loads the page's fixed list of files into memory under the addresses that serve them, putting
 * the token into the text on the way, so that serving needs no further reading.
 */
#include "web/page_files.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace web {

namespace {

struct Served {
  const char* address;
  const char* file;
  const char* contentType;
};

constexpr Served kServed[] = {
    {"/", "index.html", "text/html; charset=utf-8"},
    {"/app.js", "app.js", "text/javascript; charset=utf-8"},
    {"/fields.js", "fields.js", "text/javascript; charset=utf-8"},
    {"/style.css", "style.css", "text/css; charset=utf-8"},
    {"/chart.umd.js", "chart.umd.js", "text/javascript; charset=utf-8"},
};

constexpr const char* kTokenMark = "{{TOKEN}}";

std::string wholeFile(const std::filesystem::path& path) {
  // Opened as binary so that the bytes stay as they are on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("the page file is missing: " + path.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::map<std::string, PageFile> readPageFiles(const std::filesystem::path& folder,
                                              const std::string& token) {
  std::map<std::string, PageFile> files;
  for (const Served& served : kServed) {
    std::string bytes = wholeFile(folder / served.file);
    // Replaces the first mark in a file, if there is one, with the token; a second mark would stay
    // as it is.
    if (const auto mark = bytes.find(kTokenMark); mark != std::string::npos)
      bytes.replace(mark, std::string(kTokenMark).size(), token);
    files[served.address] = {served.contentType, std::move(bytes)};
  }
  return files;
}

}  // namespace web
