/*
 * Turns fractional shares of a range into whole units, which go either to a callback or to a
 * progress object. Until Share divides the range, one Step is worth all of it.
 */
#include "carravel/transport/gateway/net_comm_progress.h"

#include <cmath>

#include "carravel/transport/message_pump.h"

namespace carravel {

NetCommProgress::NetCommProgress(host::IProgressView* progress, int32_t range,
                                 const common::NetCommStepCallback& onStep)
    : progress_(progress), range_(range), onStep_(onStep), start_(progress != nullptr ? progress->GetPosition() : 0),
      step_(range) {}

void NetCommProgress::Share(int32_t parts) {
  // Divided as a double so that small shares add up: range 10 in 20 parts gives 0.5, and the
  // second Step is the first to reach a whole unit.
  step_ = parts > 0 ? static_cast<double>(range_) / parts : range_;
  accumulated_ = 0;
}

void NetCommProgress::Step() {
  accumulated_ += step_;
  const auto whole = static_cast<int32_t>(std::trunc(accumulated_));
  if (whole < 1) return;
  if (onStep_) {
    onStep_(whole);  // the total keeps growing: the callback receives it whole each time
  } else if (progress_ != nullptr) {
    progress_->SetPosition(progress_->GetPosition() + whole);
    MessagePump().Run();
    // Drops the fraction too: range 10 in 4 parts moves 2 a step and reaches 8, and Finish covers
    // the last 2.
    accumulated_ = 0;
  }
}

void NetCommProgress::Finish() {
  if (progress_ != nullptr) progress_->SetPosition(start_ + range_);
}

void NetCommProgress::Restart() {
  if (progress_ == nullptr) return;
  progress_->SetPosition(0);
  MessagePump().Run();
}

}  // namespace carravel
