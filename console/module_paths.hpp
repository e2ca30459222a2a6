#pragma once

#include <string>
#include <vector>

namespace console {

// Where one of the project's loadable modules is, fixed when it was built, so that no run path
// or search of the loader is needed to find it.
struct ModuleLocations {
  std::string buildTree;    // the build folder, its links resolved
  std::string built;        // the module in the build folder
  std::string fromProgram;  // the installed module, relative to an installed program's folder
  std::string installed;    // the installed module under the configured prefix
};

// Where the module is looked for, first to last, for a program at `program` (an absolute path,
// or "" when unknown): the module of the build tree for a program of the build tree, otherwise
// the one installed beside the program's folder, then the one of the configured install prefix.
std::vector<std::string> modulePaths(const std::string& program, const ModuleLocations& module);

// The program's own path: from /proc, or, where /proc is missing, from the name it was started
// by, made absolute; "" when neither is known.
std::string programPath();

}  // namespace console
