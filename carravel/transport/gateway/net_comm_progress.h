#pragma once
// The progress of one gateway call: the caller's range is shared out in steps (one for the post and one
// for each wait of a late answer), and the progress object ends at its starting position plus the range
// however many steps were taken. With a step callback the callback gets the growing total instead.

#include <cstdint>

#include "common/intf/net_comm_intf.h"
#include "host/progress_view_intf.h"

namespace carravel {

class NetCommProgress {
public:
  // Remembers the progress object's position (when there is one).
  NetCommProgress(host::IProgressView* progress, int32_t range, const common::NetCommStepCallback& onStep);

  // Steps of range / parts.
  void Share(int32_t parts);
  // Adds one step; whole units reach the callback (as the total so far) or the progress object.
  void Step();
  // The progress object at its starting position plus the range.
  void Finish();
  // Back to the start of the range, for another round of polls.
  void Restart();

private:
  host::IProgressView* progress_;
  int32_t range_;
  const common::NetCommStepCallback& onStep_;
  int32_t start_ = 0;
  double step_ = 0;
  double accumulated_ = 0;
};

}  // namespace carravel
