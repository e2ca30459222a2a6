#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "console/console.hpp"

namespace console {

// One routine of a program's flow: it does its screen work and names the routine that follows.
template <class Step, class State>
struct Routine {
  Step step;
  std::string_view name;  // shown as the location of a run-time failure
  Step (*run)(Console&, State&);
};

template <class Step, class State>
const Routine<Step, State>* routineOf(std::span<const Routine<Step, State>> table, Step step) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [step](const auto& routine) { return routine.step == step; });
  return found == table.end() ? nullptr : &*found;
}

// The first entry of a menu table whose `keys` hold the key pressed; none for an extended key
// (a key text of more than one character) or a key that no entry holds.
template <class Entry>
const Entry* menuEntryOf(std::span<const Entry> table, std::string_view key) {
  if (key.size() != 1) return nullptr;
  const auto found = std::find_if(table.begin(), table.end(), [key](const Entry& entry) {
    return entry.keys.find(key[0]) != std::string_view::npos;
  });
  return found == table.end() ? nullptr : &*found;
}

// Runs routine after routine from `first` until `done` (or a step with no routine). Routines
// never call each other, so a long session never grows the stack.
template <class Step, class State>
void runSteps(Console& console, State& state, std::span<const Routine<Step, State>> table,
              Step first, Step done) {
  for (Step step = first; step != done;) {
    const Routine<Step, State>* routine = routineOf(table, step);
    if (!routine) return;
    console.location = routine->name;
    step = routine->run(console, state);
  }
}

}  // namespace console
