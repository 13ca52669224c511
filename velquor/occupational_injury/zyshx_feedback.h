#pragma once
// The feedback refresh of the occupational-injury declaration records: the outcome of every declaration
// awaiting feedback (state 0; voids awaiting feedback are left out) and the payment state of every
// declared one that is unpaid or partly paid, one progress share of 100 each, a record's failure
// skipped without a message.

namespace velquor {

void RefreshZyshxFeedback();

}  // namespace velquor
