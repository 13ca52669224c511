/*
 * Resolves slip numbers to the collecting tax office through two process-wide maps, one for names
 * and one for codes. A call first picks out the numbers without a kept name, asks the gateway for
 * those in one request, writes each returned office into both maps under its own slip number, and
 * then reads the answer back from the maps. That last read uses the whole argument as one key, so
 * "A,B" fills the entries of A and B but gets an empty name unless the key "A,B" itself is kept.
 */
#include "velquor/certificate/tax_office_lookup.h"

#include <map>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

struct TaxOfficeCache {
  std::map<std::string, std::string> names;
  std::map<std::string, std::string> codes;
};

TaxOfficeCache& Cache() {
  static TaxOfficeCache cache;
  return cache;
}

std::string Kept(const std::map<std::string, std::string>& table, const std::string& key) {
  const auto found = table.find(key);
  return found == table.end() ? std::string() : found->second;
}

// The numbers of the text, trimmed, that have no kept name yet, joined by ",".
std::string UnknownSlips(const std::string& slips) {
  std::string unknown;
  size_t start = 0;
  // The bound is inclusive so that the piece after a trailing comma is visited too. For "A," the
  // second pass starts at 2, equal to the size, and yields an empty piece that is dropped. After
  // the last piece start becomes size + 1 and the loop ends.
  while (start <= slips.size()) {
    size_t end = slips.find(',', start);
    if (end == std::string::npos) end = slips.size();
    const std::string slip = rtl::Trim(std::string_view(slips).substr(start, end - start));
    // A kept empty name counts as known, so a slip answered without an office name is not asked
    // again. A number repeated within the text is not merged: "A,A" asks for both.
    if (!slip.empty() && Cache().names.count(slip) == 0) unknown += (unknown.empty() ? "" : ",") + slip;
    start = end + 1;
  }
  return unknown;
}

}  // namespace

bool LookupTaxOffice(const std::string& slips, std::string& name, std::string& error, std::string& code) {
  const std::string unknown = UnknownSlips(slips);
  if (!unknown.empty()) {
    common::TWaitHint hint("正在获取征收税务机关，请稍候...");
    nlohmann::json reply;
    std::string reason;
    // On failure the maps, name and code stay as they were, so the next call asks for the same
    // slips again.
    if (!common::GetIWszmService()->queryZsswjgdms(common::GetIKjywrInfo()->GetDjxh(), unknown, reply, reason)) {
      error = "获取失败：" + reason;
      return false;
    }
    if (!reply.is_array()) {
      error = "未查询到征收税务机关";
    } else {
      for (const auto& office : reply) {
        const std::string slip = rtl::JsonMemberText(office, "dzsphm");
        Cache().names[slip] = rtl::JsonMemberText(office, "zsswjgmc");
        Cache().codes[slip] = rtl::JsonMemberText(office, "zsswjgdm");
      }
    }
  }
  name = Kept(Cache().names, slips);
  code = Kept(Cache().codes, slips);
  return true;
}

// Both maps go together, because the names alone decide whether a slip is asked again.
void ForgetTaxOffices() {
  Cache().names.clear();
  Cache().codes.clear();
}

}  // namespace velquor
