#pragma once
// The areas a platform enterprise may switch the client to, in the order the dialog offers them.

#include <span>
#include <string>
#include <vector>

namespace ostrane {

struct TSwitchArea {
  const char* code;
  const char* name;
};

std::span<const TSwitchArea> SwitchAreas();
// The area's name; "" for a code not in the list.
std::string SwitchAreaName(const std::string& code);
// Every area but the current one, in the list's order.
std::vector<TSwitchArea> OfferedAreas(const std::string& currentCode);

}  // namespace ostrane
