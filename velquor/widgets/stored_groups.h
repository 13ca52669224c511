#pragma once
// Reading the company's group tree from the group store, level by level, with the wait hint refreshed and
// pending messages processed at most every 300 ms while it loads.

#include <cstdint>
#include <functional>
#include <string>

#include "common/wait_hint.h"
#include "velquor/core/group_info.h"

namespace velquor {

// Each direct child of the parent (-1: the top level), in store order, as a group.
void ForEachChildGroup(int parentId, const std::function<void(const TGroupInfo& group)>& visit);

class TLoadRefresh {
public:
  explicit TLoadRefresh(std::string text);
  // Shows the hint again and processes messages when 300 ms have passed since the last time.
  void Tick();

private:
  std::string text_;
  uint32_t last_;
  // Hidden at the latest with the refresh, should the load raise.
  common::TWaitHint hint_{common::TWaitHint::NotShownYet{}};
};

}  // namespace velquor
