/*
 * Steps through a group list: Next stops one past the last group, where Current raises instead of
 * reading beyond it.
 */
#include "carravel/data/group_nodes.h"

#include "rtl/exception.h"

namespace carravel {

void TGroupNodes::Next() {
  if (current_ < groups_.size()) ++current_;
}

const TGroupInfo& TGroupNodes::Current() const {
  if (current_ >= groups_.size()) throw rtl::EOutOfRange("No current group: the list is at its end");
  return groups_[current_];
}

}  // namespace carravel
