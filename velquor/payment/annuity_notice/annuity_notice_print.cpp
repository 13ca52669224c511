// Printing an occupational-annuity payment notice: the template under the sub-application's folder, its
// named objects filled from the notice just before printing, shown in the preview the user prints from.

#include <map>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "report/report.h"
#include "report/report_objects.h"
#include "rtl/json_member_text.h"
#include "velquor/payment/annuity_notice/annuity_notice_view.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

// An amount with grouped thousands and two decimals: 9876.5 becomes 9,876.50.
std::string AnnuityNoticeAmount(const nlohmann::json& notice, const char* key) {
  return common::GroupedAmountText(MemberAmount(notice, key));
}

// Each named object's text for the notice; an object the template lacks is skipped.
std::map<std::string, std::string> NoticeTexts(const nlohmann::json& notice) {
  // The total is worked out here from the unit's and the person's share: 1000 and 234.5 give
  // 1,234.50, and 壹仟贰佰叁拾肆元伍角 in capitals. The notice's own bqyjje is printed apart and need not
  // equal it.
  const double due = MemberAmount(notice, "dwyjje").ToDouble() + MemberAmount(notice, "gryjje").ToDouble();
  const std::string total = common::GroupedAmountText(due);
  // The keys are object names in the template and often differ from the notice's members: fkssny
  // is filled from fkssq, zh from gjhzh. A key that no longer matches the template raises no
  // error; that object just keeps its own text.
  return {{"tzdbh", "编号：" + rtl::JsonMemberText(notice, "tzdbh")},
          {"nsrsbh", rtl::JsonMemberText(notice, "nsrsbh")},
          {"dwmc", rtl::JsonMemberText(notice, "dwmc")},
          {"dwbh", rtl::JsonMemberText(notice, "dwbh")},
          {"fkssny", rtl::JsonMemberText(notice, "fkssq")},
          {"zynjkh", rtl::JsonMemberText(notice, "gjhkhh")},
          {"hm", rtl::JsonMemberText(notice, "gjhhm")},
          {"zh", rtl::JsonMemberText(notice, "gjhzh")},
          {"je4", rtl::JsonMemberText(notice, "jfrs")},
          {"je5", AnnuityNoticeAmount(notice, "dwjfjsze")},
          {"je6", AnnuityNoticeAmount(notice, "grjfjsze")},
          {"je7_dw", AnnuityNoticeAmount(notice, "dwyjje")},
          {"je10_dw", AnnuityNoticeAmount(notice, "dwyjje")},
          {"je7_gr", AnnuityNoticeAmount(notice, "gryjje")},
          {"je10_gr", AnnuityNoticeAmount(notice, "gryjje")},
          {"je7_xj", total},
          {"je10_xj", total},
          {"xxhjje", total},
          {"dxhjje", common::TCommonUtils::AmountToCapital(due)},
          {"bj", AnnuityNoticeAmount(notice, "bqyjbj")},
          {"znj", AnnuityNoticeAmount(notice, "znj")},
          {"bqyjje", AnnuityNoticeAmount(notice, "bqyjje")}};
}

}  // namespace

// The row is a grid row from 1, already checked by GridClickCell. Standard exceptions end here as
// a warning, so the caller goes on to enable the grid again.
void TFrmSxZynjjktzd::PrintNotice(int row) {
  try {
    const std::string path = VoucherTemplatePath(kAnnuityNoticeTemplate);
    if (!win::FileExists(path)) {
      common::Warn("缺少文件：" + path);
      return;
    }
    // Row 1 is notices_[0]. The notice is copied into current_ because the report's callback is
    // given only a component, not the row.
    current_ = notices_[static_cast<size_t>(row - 1)];
    report::TfrxReport report;
    // Set before ShowReport, which is when the objects are filled.
    report.OnBeforePrint = [this](report::TfrxComponent& component) { frxReportBeforePrint(component); };
    if (!report.LoadFromFile(path)) {
      common::Warn("加载" + path + "异常。");
      return;
    }
    // The preview loses its load and save buttons, so the user can neither open another report
    // there nor save this one.
    report.PreviewButtons.erase(report::TfrxPreviewButton::pbLoad);
    report.PreviewButtons.erase(report::TfrxPreviewButton::pbSave);
    report.ShowReport();
  } catch (const std::exception& e) {
    common::Warn(std::string("打印异常：") + e.what());
  }
}

// Called for each component in turn; those that are not memos, and memos without an entry in the
// map, stay as the template has them.
void TFrmSxZynjjktzd::frxReportBeforePrint(report::TfrxComponent& component) {
  auto* memo = dynamic_cast<report::TfrxMemoView*>(&component);
  if (memo == nullptr) return;
  const auto texts = NoticeTexts(current_);
  if (auto text = texts.find(memo->Name); text != texts.end()) memo->Text = text->second;
}

}  // namespace velquor
