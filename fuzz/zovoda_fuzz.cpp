// zovoda from its title screen on, driven by an arbitrary key stream, with or without its
// personal zovodament file (see program_fuzz.hpp).
#include <cstddef>
#include <cstdint>

#include "fuzz/program_fuzz.hpp"
#include "zovoda/program.hpp"
#include "zovoda/record_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ProgramFuzz program(zovoda::runZovoda, {{"RP", zovoda::kZovodamentSlots}});
  program.run(data, size);
  return 0;
}
