/*
 * Splits the requested unit numbers by what the reply says about each: found ones move into the
 * result, the others stay in the list and go to the callback with a reason.
 */
#include "ostrane/association/unit_query_reply.h"

#include "rtl/json_member_text.h"

namespace ostrane {

namespace {
bool IsOk(const nlohmann::json& entry) {
  const auto ok = entry.find("isOK");
  // Compares with a JSON boolean, so a 1 or the text "true" does not count as OK.
  return ok != entry.end() && *ok == true;
}

bool HasData(const nlohmann::json& entry) {
  const auto data = entry.find("Data");
  return data != entry.end() && data->is_array();
}

std::string ErrText(const nlohmann::json& entry) { return rtl::JsonStringMember(entry, "Err"); }
}  // namespace

void SortUnitQueryReply(const nlohmann::json& reply, std::vector<std::string>& numbers, nlohmann::json& found,
                        const UnitFailed& failed) {
  // Walks backwards because erasing item i shifts only the later items, which have been handled
  // already.
  for (size_t i = numbers.size(); i-- > 0;) {
    const std::string number = numbers[i];
    // A reply that is not an object counts as having no entries, so each number fails as not
    // found.
    const auto entry = reply.is_object() ? reply.find(number) : reply.end();
    if (entry == reply.end() || !entry->is_object()) {
      failed(number, kUnitNotFound);
    } else if (IsOk(*entry) && HasData(*entry)) {
      found[number] = *entry;
      numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (IsOk(*entry)) {
      failed(number, kUnitNotFound);
    } else {
      failed(number, ErrText(*entry));
    }
  }
}

}  // namespace ostrane
