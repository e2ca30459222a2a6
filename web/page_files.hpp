#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace web {

struct PageFile {
  std::string contentType;
  std::string bytes;
};

// The page's files by the address that serves them: a fixed set, read whole from the page
// folder at start, so that no request ever names a path. The page itself carries the token of
// this start. Throws std::runtime_error naming a file that is missing.
std::map<std::string, PageFile> readPageFiles(const std::filesystem::path& folder,
                                              const std::string& token);

}  // namespace web
