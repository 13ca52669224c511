/*
 * Works out which tax-office codes to try for a seal and fetches the picture for them. The region
 * from CurrentAreaCode decides the rule: the office alone, its superiors from the tax-office
 * table, or a code built from its leading digits. Lists are built as JSON arrays and returned as
 * text, which GetSealPicture hands to the seal service together with the taxpayer's djxh. Codes
 * are appended without a check for duplicates, so one can appear twice.
 */
#include "velquor/core/seal_utils.h"

#include <initializer_list>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/json_parse.h"
#include "rtl/stream.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"

namespace velquor {

namespace {

// Both limits guarantee an end when the table's superiors form a loop, such as an office that
// names itself.
constexpr int kMaxSuperiors = 101;
constexpr int kMaxProvinceSteps = 100;
const char* const kProvincialSuffix = "0000";

bool IsOneOf(const std::string& value, std::initializer_list<const char*> values) {
  for (const char* v : values) {
    if (value == v) return true;
  }
  return false;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The tax-office table, looked up once per list.
class SwjgTable {
public:
  SwjgTable() { common::GetDictSwjg(table_); }
  // Whether the code has a row; superior gets its "sjdm" ("" when absent or not a text).
  bool Superior(const std::string& code, std::string& superior) const {
    superior.clear();
    if (!table_) return false;
    std::string row;
    table_->GetRow(code, row);
    if (row.empty()) return false;
    const nlohmann::json parsed = rtl::ParseJsonOrDiscarded(row);
    if (!parsed.is_object()) return false;
    const auto found = parsed.find("sjdm");
    if (found != parsed.end() && found->is_string()) superior = found->get<std::string>();
    return true;
  }

private:
  common::DictTable table_;
};

// Appends the superior offices of code, one after another, up to kMaxSuperiors; trimmed and stopping at
// "null" for the chain.
void AppendSuperiors(const SwjgTable& table, std::string code, nlohmann::json& list, bool asChain) {
  std::string superior;
  // Each superior found becomes the code of the next lookup. The walk ends at a code without a
  // row, at an empty superior or at the limit.
  for (int added = 0; added < kMaxSuperiors; ++added) {
    if (!table.Superior(code, superior)) return;
    if (asChain) superior = rtl::Trim(superior);
    if (superior.empty() || (asChain && rtl::SameText(superior, "null"))) return;
    list.push_back(superior);
    code = superior;
  }
}

// Adds at most one code, and none for an office that already ends in "0000".
void AppendQinghaiSecond(const SwjgTable& table, const std::string& code, nlohmann::json& list) {
  if (EndsWith(code, kProvincialSuffix)) return;
  if (code.rfind("163320", 0) == 0) {
    const std::string seventh = rtl::Copy(code, 7, 1);
    // Copy counts from 1, so this tests characters 7 to 9. A code with "2" to "4" in place 7 keeps
    // its first seven characters: "16332020300" adds "16332020000". Other codes with this prefix
    // add nothing.
    if (rtl::Copy(code, 7, 3) == "101") {
      list.push_back("16332010100");
    } else if (seventh >= "2" && seventh <= "4" && seventh.size() == 1) {
      list.push_back(rtl::Copy(code, 1, 7) + kProvincialSuffix);
    }
    return;
  }
  std::string superior;
  // Only the direct superior is considered; if it does not end in "0000", the walk does not go
  // further up.
  if (table.Superior(code, superior) && EndsWith(superior, kProvincialSuffix)) list.push_back(superior);
}

std::string Dump(const nlohmann::json& list) { return list.dump(); }

}  // namespace

bool TSealUtils::GetSealPicture(const std::string& swjgDm, const std::string& ywlx, std::string& error,
                                rtl::Stream* stream) {
  if (!stream) {
    error = "Stream为null。";
    return false;
  }
  // Emptied before the request, so that a failed one does not leave an earlier picture in the
  // stream.
  stream->SetSize(0);
  const std::string area = CurrentAreaCode();
  std::string candidates;
  if (IsOneOf(area, {"15", "46", "34", "2102"})) {
    // For these four regions TaxOfficeCodes adds the whole line of superiors.
    candidates = TaxOfficeCodes(swjgDm);
  } else {
    nlohmann::json list = nlohmann::json::array({swjgDm});
    if (area == "4403") list.push_back("14403000000");
    else if (area == "32") list.push_back(rtl::Copy(swjgDm, 1, 5) + "000000");
    else if (area == "62") list.push_back(rtl::Copy(swjgDm, 1, 7) + kProvincialSuffix);
    else if (area == "33") list.push_back("13300000000");
    candidates = Dump(list);
  }
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  const bool found = common::GetISealService()->getPicSealByNet(candidates, djxh, stream, error, ywlx);
  if (!found) common::LogError("获取图片章失败：" + error);
  return found;
}

std::string TSealUtils::TaxOfficeCodes(const std::string& swjgDm) {
  const std::string area = CurrentAreaCode();
  nlohmann::json list = nlohmann::json::array({swjgDm});
  if (IsOneOf(area, {"51", "43", "61", "46", "15", "22", "34", "2102", "21", "42", "36"})) {
    // The superiors are taken untrimmed here, and a text "null" is not treated as the end, unlike
    // in TaxOfficeChain.
    AppendSuperiors(SwjgTable(), swjgDm, list, false);
  } else if (area == "63") {
    AppendQinghaiSecond(SwjgTable(), swjgDm, list);
  } else if (IsOneOf(area, {"31", "45", "52"})) {
    list.push_back(rtl::Copy(swjgDm, 1, 7) + kProvincialSuffix);
  } else if (area == "65") {
    // Replaces the list instead of adding to it, so the office itself is a candidate only if
    // ProvincialTaxOffice returns it.
    list = nlohmann::json::array({ProvincialTaxOffice(swjgDm)});
  }
  return Dump(list);
}

std::string TSealUtils::TaxOfficeCodesForRegion(const std::string& swjgDm) {
  return CurrentAreaCode() == "31" ? SingleTaxOfficeCode(swjgDm) : TaxOfficeCodes(swjgDm);
}

std::string TSealUtils::SingleTaxOfficeCode(const std::string& swjgDm) {
  return Dump(nlohmann::json::array({swjgDm}));
}

std::string TSealUtils::TaxOfficeChain(const std::string& swjgDm) {
  nlohmann::json list = nlohmann::json::array({swjgDm});
  AppendSuperiors(SwjgTable(), swjgDm, list, true);
  return Dump(list);
}

std::string TSealUtils::ProvincialTaxOffice(const std::string& swjgDm) {
  // These three codes stand for themselves: they do not end in "0000", so without this test they
  // would be replaced by a superior that does.
  for (const char* own : {"16590010100", "16590010300", "16590019700"}) {
    if (rtl::SameText(swjgDm, own)) return swjgDm;
  }
  const SwjgTable table;
  std::string code = swjgDm;
  std::string superior;
  // The suffix is tested before each lookup, so a code that already ends in "0000" is returned
  // without reading a row.
  for (int step = 0; step < kMaxProvinceSteps && !EndsWith(code, kProvincialSuffix); ++step) {
    if (!table.Superior(code, superior)) break;
    code = superior;
  }
  // Tested again because the loop can also end at a missing row or at the step limit; the code
  // passed in is then returned, not the last one reached.
  return EndsWith(code, kProvincialSuffix) ? code : swjgDm;
}

}  // namespace velquor
