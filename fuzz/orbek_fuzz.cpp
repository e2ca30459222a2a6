// ORBEK from its title screen on, driven by an arbitrary key stream, with or without its net
// worth files (see program_fuzz.hpp).
#include <cstddef>
#include <cstdint>

#include "fuzz/program_fuzz.hpp"
#include "orbek/orbek_state.hpp"
#include "orbek/program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ProgramFuzz program(
      orbek::runOrbek, {{"ONE", orbek::kInventorySize}, {"TWO", orbek::kInventorySize}});
  program.run(data, size);
  return 0;
}
