#include "console/printing/pdf_pages_module.hpp"

#include <dlfcn.h>

#include "console/module_paths.hpp"

namespace console {

namespace {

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

const PdfPagesApi* pdfPagesModule() {
  const ModuleLocations module{TALLOWAY_BUILD_TREE, TALLOWAY_PDF_PAGES_BUILT,
                               TALLOWAY_PDF_PAGES_FROM_PROGRAM, TALLOWAY_PDF_PAGES_INSTALLED};
  for (const std::string& path : modulePaths(programPath(), module)) {
    if (const PdfPagesApi* api = loadModule(path)) return api;
  }
  return nullptr;
}

}  // namespace console
