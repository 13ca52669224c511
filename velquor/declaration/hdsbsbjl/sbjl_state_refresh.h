#pragma once
// The state refresh of the declaration records: the outcome of every stored declaration or void still in
// processing, then the payment and arrival states polled in rounds of 2 seconds, at most 60, and given up
// silently. Runs on the main thread; waits and progress let window messages run.

namespace velquor {

struct SbjlRefreshSwitches {
  bool payment = false;  // payment states are polled
  bool arrival = false;  // arrival states are polled
};

void RefreshSbjlStates(const SbjlRefreshSwitches& switches);

}  // namespace velquor
