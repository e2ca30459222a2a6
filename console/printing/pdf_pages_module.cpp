#include "console/printing/pdf_pages_module.hpp"

#include <dlfcn.h>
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

const PdfPagesApi* loadModule(const std::string& path) {
  // Kept loaded: cairo and fontconfig are set up once for every later PDF of the run.
  void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (module == nullptr) return nullptr;
  using Entry = const PdfPagesApi* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(module, kPdfPagesEntry));
  const PdfPagesApi* api = entry ? entry() : nullptr;
  // A module of another build is not used.
  if (api == nullptr || api->version != kPdfPagesVersion) {
    ::dlclose(module);
    return nullptr;
  }
  return api;
}

}  // namespace

std::string programPath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) return std::string(path, std::size_t(length));
  const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (started == nullptr || *started == '\0') return "";
  const std::unique_ptr<char, decltype(&::free)> absolute(::realpath(started, nullptr), ::free);
  return absolute ? std::string(absolute.get()) : "";
}

std::vector<std::string> pdfPagesModulePaths(const std::string& program) {
  const std::string buildTree = TALLOWAY_BUILD_TREE;
  if (!program.empty() && program.starts_with(buildTree + "/")) return {TALLOWAY_PDF_PAGES_BUILT};
  std::vector<std::string> paths;
  if (!program.empty()) paths.push_back(folderOf(program) + "/" TALLOWAY_PDF_PAGES_FROM_PROGRAM);
  paths.push_back(TALLOWAY_PDF_PAGES_INSTALLED);
  return paths;
}

const PdfPagesApi* pdfPagesModule() {
  for (const std::string& path : pdfPagesModulePaths(programPath())) {
    if (const PdfPagesApi* api = loadModule(path)) return api;
  }
  return nullptr;
}

}  // namespace console
