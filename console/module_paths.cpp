#include "console/module_paths.hpp"

#include <limits.h>
#include <stdlib.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <memory>

namespace console {

namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::vector<std::string> modulePaths(const std::string& program, const ModuleLocations& module) {
  if (!program.empty() && program.starts_with(module.buildTree + "/")) return {module.built};
  std::vector<std::string> paths;
  if (!program.empty()) paths.push_back(folderOf(program) + "/" + module.fromProgram);
  paths.push_back(module.installed);
  return paths;
}

std::string programPath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) return std::string(path, std::size_t(length));
  const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (started == nullptr || *started == '\0') return "";
  const std::unique_ptr<char, decltype(&::free)> absolute(::realpath(started, nullptr), ::free);
  return absolute ? std::string(absolute.get()) : "";
}

}  // namespace console
