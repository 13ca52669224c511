/*
 * Derives what the manager shows and permits for one JSON row, without changing the row. Two codes
 * drive most of it: tjzt, the submission state (0 not submitted, 1 submitted, 2 failed, 3
 * decided), and spzt, the approval state. The review texts and colours look at tjzt first and turn
 * to spzt only when the row is neither unsubmitted nor failed. RowLinks and StoredRowShownInMode
 * weigh both codes, so a new state value has to be fitted into each of these.
 */
#include "ostrane/association/association_row_rules.h"

#include "ostrane/association/association_row_text.h"
#include "ostrane/core/mask_text.h"
#include "rtl/number_text.h"
#include "rtl/utf8.h"

namespace ostrane {

namespace {

constexpr int kPendingColor = 695807;
constexpr int kApprovedColor = 2932296;
constexpr int kRejectedColor = 140276;
constexpr int kFailedColor = 255;

// The number 2 and the text "2" both read as 2; an absent member or other text gives the fallback.
int RowInteger(const nlohmann::json& row, const char* key, int missing) {
  return rtl::StrToIntDef(RowText(row, key), missing);
}

// Counts UTF-8 characters rather than bytes: "张三" counts 2, though it takes 6 bytes.
int CharCount(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += rtl::Utf8CharLength(text, i)) ++count;
  return count;
}

bool NotSubmittedOrFailed(int tjzt) { return tjzt == 0 || tjzt == 2; }

// One of the three documents is enough.
bool HasMaterials(const nlohmann::json& row) {
  return !RowText(row, "gldjsqb").empty() || !RowText(row, "yyzz").empty() || !RowText(row, "shbxdj").empty();
}

}  // namespace

std::string MatchTypeText(const nlohmann::json& row) {
  // A row without pplx reads as 2, a basic match; only numbers outside 1 to 3 come out as unknown.
  switch (RowInteger(row, "pplx", 2)) {
    case 1: return "完全匹配";
    case 2: return "基本匹配";
    case 3: return "无法匹配";
    default: return "未知";
  }
}

std::string SubmitStateText(int tjzt) {
  switch (tjzt) {
    case 0: return "未提交";
    case 1: return "提交成功";
    case 2: return "提交失败";
    case 3: return "已审批";
    default: return "";
  }
}

std::string ApprovalStateText(const std::string& spzt) {
  const char first = spzt.empty() ? '\0' : spzt[0];
  if (first == '0') return "待审核";
  if (first == '1') return "审批通过";
  if (first == '2') return "审批不通过";
  return "";
}

int RowTjzt(const nlohmann::json& row) { return RowInteger(row, "tjzt", 0); }
int RowDataState(const nlohmann::json& row) { return RowInteger(row, "DataState", 0); }
std::string RowSpzt(const nlohmann::json& row) { return RowText(row, "spzt"); }

bool IsSubmittedState(int tjzt) { return tjzt == 1 || tjzt == 3; }

std::string GroupKey(const nlohmann::json& row) {
  const int tjzt = RowTjzt(row);
  // Unit "100" gives "100_1" for both tjzt 1 and 3, but "100_0" and "100_2" for unsubmitted and
  // failed rows, which thus form groups of their own.
  return RowText(row, "dwbh") + "_" + std::to_string(IsSubmittedState(tjzt) ? 1 : tjzt);
}

bool NeedsMaterials(const nlohmann::json& row) {
  // A missing pplx counts as 2, so such a row needs materials; so does a typed-in row (rrbj 1)
  // even when it matches completely.
  return !(RowInteger(row, "pplx", 2) == 1 && RowInteger(row, "rrbj", 0) == 0);
}

std::string ShownUnitNumber(const nlohmann::json& row, TGldjMode mode) {
  const std::string dwbh = RowText(row, "dwbh");
  if (mode == TGldjMode::Embedded || RowInteger(row, "rrbj", 0) != 0) return dwbh;
  return TCommonUtils::MaskRange(dwbh, 4, 2);
}

std::string MaskContactName(const std::string& name) { return TCommonUtils::MaskRange(name, 2, 100); }

std::string MaskContactPhone(const std::string& phone) {
  // Eleven characters leave 4 to hide, so 13800000000 shows as 138****0000. With seven or fewer
  // nothing is hidden.
  const int hidden = CharCount(phone) - 7;
  return hidden > 0 ? TCommonUtils::MaskRange(phone, 4, hidden) : phone;
}

std::string ReviewResultText(const nlohmann::json& row) {
  const int tjzt = RowTjzt(row);
  if (NotSubmittedOrFailed(tjzt)) return SubmitStateText(tjzt);
  const std::string spzt = RowSpzt(row);
  return spzt == "1" ? "已关联" : ApprovalStateText(spzt);
}

int ReviewResultColor(const nlohmann::json& row) {
  const int tjzt = RowTjzt(row);
  if (tjzt == 0) return kPendingColor;
  if (tjzt == 2) return kFailedColor;
  const std::string spzt = RowSpzt(row);
  if (spzt.starts_with('1')) return kApprovedColor;
  if (spzt.starts_with('2')) return kRejectedColor;
  // Submitted rows without a decision share the colour of unsubmitted ones.
  return kPendingColor;
}

std::string ReviewOpinionText(const nlohmann::json& row) {
  return RowText(row, NotSubmittedOrFailed(RowTjzt(row)) ? "sbyy" : "spyj");
}

std::vector<std::string> RowLinks(const nlohmann::json& row, TGldjMode mode) {
  const bool embedded = mode == TGldjMode::Embedded;
  const std::string spzt = RowSpzt(row);
  // An approved row offers nothing in any mode. The next test catches rows still under review,
  // which can at most be viewed; what remains is unsubmitted, failed or rejected and may be
  // edited. A typed-in failed row with a document gets "重新上传", "提交" and "删除" in embedded mode.
  if (spzt == "1") return {};
  if (!NotSubmittedOrFailed(RowTjzt(row)) && spzt != "2") {
    if (embedded && NeedsMaterials(row)) return {"查看"};
    return {};
  }
  std::vector<std::string> links;
  if (NeedsMaterials(row)) {
    links.push_back(HasMaterials(row) ? "重新上传" : "上传审核材料");
  } else {
    links.push_back(kNoMaterialsNeeded);
  }
  if (embedded) links.push_back("提交");
  if (RowInteger(row, "rrbj", 0) == 1) links.push_back("删除");
  return links;
}

bool StoredRowShownInMode(const nlohmann::json& row, TGldjMode mode) {
  const int tjzt = RowTjzt(row);
  const bool rejected = RowSpzt(row) == "2";
  switch (mode) {
    // Add and Resubmit never list the same row. A row that is both rejected and unsubmitted or
    // failed falls outside the two and is listed by AddCompany and Embedded.
    case TGldjMode::Add: return NotSubmittedOrFailed(tjzt) && !rejected;
    case TGldjMode::Resubmit: return rejected && !NotSubmittedOrFailed(tjzt);
    case TGldjMode::AddCompany: return rejected || NotSubmittedOrFailed(tjzt);
    case TGldjMode::Embedded: return true;
  }
  return true;
}

}  // namespace ostrane
