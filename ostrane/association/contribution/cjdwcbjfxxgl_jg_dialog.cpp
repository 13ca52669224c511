/*
 * Builds the result rows of a construction-project pass by joining each submitted item with the
 * record it came from. The item supplies the outcome and the reason, the record the six
 * descriptive texts, and the shared dialog shows them and reports whether to retry.
 */
#include "ostrane/association/contribution/cjdwcbjfxxgl_jg_dialog.h"

#include <memory>

#include "ostrane/association/contribution/contribution_texts.h"
#include "ostrane/core/mask_text.h"

namespace ostrane {

const vcl::TComponentClass& TfrmCjdwcbjfxxgl_jg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCjdwcbjfxxgl_jg>("TfrmCjdwcbjfxxgl_jg", &TCbjfglResultDlg::StaticClass());
  return cls;
}

std::vector<std::string> CjdwProjectTexts(common::IGcxmwgljcxxItem& record) {
  // These six texts stand in the order of the first six titles in ShowCjdwResult, and the blank
  // row there has the same length; change all three together.
  return {AgencyName(record.GetSbjbjgDm()), TCommonUtils::MaskTail(record.GetDwbh()), record.GetGcxmid(),
          record.GetGcxmmc(),               record.GetXmksrq(),                      record.GetXmjsrq()};
}

bool ShowCjdwResult(common::IGcxmgltjItems& submitted, common::IGcxmgltjItems& failed,
                    common::IGcxmwgljcxxItems& records) {
  std::unique_ptr<TfrmCjdwcbjfxxgl_jg, vcl::Freer> dialog(vcl::Create<TfrmCjdwcbjfxxgl_jg>(nullptr));
  // The submitted count includes the failed items, and each submitted item gets a row, whether it
  // succeeded or not.
  dialog->submitted = submitted.GetCount();
  dialog->failed = failed.GetCount();
  dialog->titles = {{200, "社保经办机构"}, {120, "单位编号"},     {120, "工程项目ID"}, {200, "工程项目名称"},
                    {120, "项目开始日期"}, {120, "项目终止日期"}, {120, "处理结果"},   {200, "失败原因"}};
  for (int i = 0; i < submitted.GetCount(); ++i) {
    rtl::ComPtr<common::IGcxmgltjItem> item = submitted.GetGcxmgltjItem(i);
    rtl::ComPtr<common::IGcxmwgljcxxItem> record =
        records.FindByKeys(item->GetDwbh(), item->GetSbjbjgDm(), item->GetGcxmId());
    // When no record matches the three keys, six blanks take its place, so the outcome and the
    // reason still fall under the seventh and eighth titles.
    std::vector<std::string> row = record != nullptr ? CjdwProjectTexts(*record) : std::vector<std::string>(6);
    row.push_back(ResultText(item->GetCljgDm()));
    row.push_back(item->GetSbyy());
    dialog->rows.push_back(std::move(row));
  }
  return ShowResultDialog(*dialog);
}

}  // namespace ostrane
