/*
 * Completes a receipt line from the declared details in a script step, changing the line only once
 * a match is found.
 */
#include "host/scripted/declared_detail_match.h"

namespace host {

namespace {

constexpr const char* kDetailKeys[] = {"tzqjfjs", "bctdse", "syktdje", "rkrq", "zgswskfjDm", "sbh"};

bool SameMember(const nlohmann::json& a, const nlohmann::json& b, const char* key) {
  // A member missing on both sides is no match. The contains tests must also come first, because
  // operator[] on a const object requires the key to exist.
  return a.contains(key) && b.contains(key) && a[key] == b[key];
}

}  // namespace

bool MatchDeclaredDetail(ScriptedOperations& script, const std::string& operation, nlohmann::json& line) {
  // Declarations hold principal amounts only; a late fee is charged at payment.
  if (!line.is_object() || line.value("skzlDm", nlohmann::json()) == "20") return false;
  const ScriptStep step = script.Answer(operation, {line.value("yzpzxh", nlohmann::json()),
                                                    line.value("hzmxxh", nlohmann::json())});
  if (!step.Succeeded()) return false;
  const nlohmann::json& details = step.Out("details");
  if (!details.is_array()) return false;
  for (const auto& detail : details) {
    if (!detail.is_object() || !SameMember(detail, line, "yzpzxh") || !SameMember(detail, line, "hzmxxh")) continue;
    for (const char* key : kDetailKeys) {
      if (detail.contains(key)) line[key] = detail[key];
    }
    return true;
  }
  return false;
}

}  // namespace host
