/// @file An alternative start-up of the library that creates the managers by name and ranks the
/// per-frame tasks. The game starts through its system manager instead and never calls it.
#pragma once

namespace zul {

/// Creates the library's managers by name (names that are not registered yield nothing), gives
/// the task priorities, earlier names running earlier in each frame, and sorts the run list.
void SystemLoad();

}  // namespace zul
