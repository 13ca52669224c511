/*
 * Supplies the association views with fixed texts and turns codes into names. Apart from the payer
 * statuses, which are built in, the names come from dictionary tables fetched for each call. Where
 * a lookup needs a special interface, the general table is converted first, and a missing table
 * gives an empty result or false.
 */
#include "velquor/core/association_texts.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "host/typed_tables_intf.h"
#include "rtl/json_parse.h"
#include "vcl/controls/control.h"
#include "velquor/core/code_lists.h"

namespace velquor {

const char* const kNoUnassociatedText =
    "不存在完全匹配的待关联参保信息（完全匹配的参保信息系统已自动关联），如需关联非完全匹配的参保信息，请携带相关资料前往前台办理";
const char* const kNoValidRegistrationText = "不存在正常的单位社保登记信息";
const char* const kNoTaxAuthorityText = "请录入参保缴费的税务机关信息";
const char* const kAssociatedText = "参保关联登记成功";
const char* const kAssociationRefusedPrefix = "参保关联登记失败：";

namespace {

// Keep the 13 in step with the entries: a longer list does not compile, and a shorter one ends in
// empty pairs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kPayerStatuses{{
    {"01", "受理"},
    {"02", "筹建期"},
    {"03", "正常"},
    {"04", "停业"},
    {"05", "非正常"},
    {"06", "清算"},
    {"07", "注销"},
    {"08", "非正常户注销"},
    {"09", "报验"},
    {"10", "核销报验"},
    {"11", "中断缴费"},
    {"12", "恢复缴费"},
    {"99", "其他"},
}};

// The insurance-type lookup of the association dialogs: contribution kind "2", application kind "01".
constexpr char kContributionKind[] = "2";
constexpr char kApplicationKind[] = "01";

// False means no match and leaves name untouched. True means the types were found, even if their
// name comes out empty.
bool FindLevyType(host::IXzlxTable& table, const std::string& sbjbjgDm, const std::string& zsxmDm,
                  const std::string& zspmDm, const std::string& zszmDm, std::string& name) {
  std::string xzlxDm, sylxDm;
  if (!table.FindXzlx(sbjbjgDm, zsxmDm, zspmDm, zszmDm, kContributionKind, kApplicationKind, xzlxDm, sylxDm)) {
    return false;
  }
  table.GetXzlxName(xzlxDm, sylxDm, name);
  return true;
}

}  // namespace

std::string PayerStatusName(const std::string& code) {
  for (const auto& [dm, mc] : kPayerStatuses) {
    if (dm == code) return std::string(mc);
  }
  return {};
}

std::string DivisionName(const std::string& xzqhDm) { return CodeName(common::GetDictXzqh, xzqhDm); }

std::string LevyInsuranceTypeName(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                                  const std::string& zszmDm) {
  common::DictTable table;
  common::GetDictXzlxBySylx(table);
  auto types = table ? table.As<host::IXzlxTable>() : rtl::ComPtr<host::IXzlxTable>();
  if (!types) return {};
  std::string name;
  // The agency's own entry must be tried first, or the general one under the empty agency code
  // would hide it. A match without a name also ends the search.
  if (FindLevyType(*types, sbjbjgDm, zsxmDm, zspmDm, zszmDm, name)) return name;
  if (FindLevyType(*types, "", zsxmDm, zspmDm, zszmDm, name)) return name;
  return {};
}

bool AgencyBusinessSystem(const std::string& sbjbjgDm, std::string& sbywxtbm) {
  common::DictTable table;
  common::GetDictSbjbjgYwxtDz(table);
  if (!table || sbjbjgDm.empty()) return false;
  std::string row;
  table->GetRow(sbjbjgDm, row);
  if (row.empty()) return false;
  const nlohmann::json entry = rtl::ParseJsonOrDiscarded(row);
  // A row that is no JSON object still counts as an entry: the result is true with an empty
  // sbywxtbm. When the function returns false, the caller's string is unchanged.
  sbywxtbm = entry.is_object() ? entry.value("sbywxtbm", std::string()) : std::string();
  return true;
}

nlohmann::json TaxTreeLevel(const std::string& parentDm, const std::string& filter) {
  nlohmann::json nodes = nlohmann::json::array();
  common::DictTable table;
  common::GetDictCodeTree(table);
  auto tree = table ? table.As<host::ICodeTreeTable>() : rtl::ComPtr<host::ICodeTreeTable>();
  if (tree) tree->GetLevel(parentDm, filter, nodes);
  return nodes;
}

std::string TaxTreeName(const std::string& dm) { return CodeName(common::GetDictCodeTree, dm); }

std::string ServiceErrorText(common::ICbjfxxglIntf& service) {
  rtl::ComPtr<common::IErrorInfo> error = service.GetErrorInfo();
  // Without an error object the text is empty.
  return error ? error->GetMessage() : std::string();
}

void PlaceButtonPair(vcl::TControl& first, vcl::TControl& second, int width) {
  // For a width of 400 and a first button 80 wide, its left is 200 - 80 - 10 = 110, so it ends at
  // 190, and the second starts at 210.
  first.SetLeft(width / 2 - first.Width() - 10);
  second.SetLeft(width / 2 + 10);
}

}  // namespace velquor
