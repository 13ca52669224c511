/*
 * Builds the result dialog of one employer pass by joining each submitted item's outcome with the
 * page record that has the same id, then lets the shared result dialog run it.
 */
#include "ostrane/association/contribution/yrdwcbjfxxgl_jg_dialog.h"

#include <memory>

#include "ostrane/association/contribution/contribution_texts.h"
#include "ostrane/core/mask_text.h"

namespace ostrane {

const vcl::TComponentClass& TfrmYrdwcbjfxxgl_jg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmYrdwcbjfxxgl_jg>("TfrmYrdwcbjfxxgl_jg", &TCbjfglResultDlg::StaticClass());
  return cls;
}

bool ShowYrdwResult(common::IDwgltjItems& submitted, common::IDwgltjItems& failed, common::IDwwgljcxxItems& records) {
  std::unique_ptr<TfrmYrdwcbjfxxgl_jg, vcl::Freer> dialog(vcl::Create<TfrmYrdwcbjfxxgl_jg>(nullptr));
  dialog->submitted = submitted.GetCount();
  dialog->failed = failed.GetCount();
  dialog->titles = {{120, "单位编号"}, {260, "社保经办机构"}, {120, "处理结果"}, {200, "失败原因"}};
  for (int i = 0; i < submitted.GetCount(); ++i) {
    rtl::ComPtr<common::IDwgltjItem> item = submitted.GetDwgltjItem(i);
    rtl::ComPtr<common::IDwwgljcxxItem> record = records.FindByCbuuid(item->GetCbuuid());
    // An item whose record is not found still gets its row, with an empty number and agency, so
    // the rows agree with the submitted count.
    const std::string dwbh = record != nullptr ? record->GetDwbh() : std::string();
    const std::string agency = record != nullptr ? AgencyName(record->GetSbjbjgDm()) : std::string();
    // The four values follow the order of the titles set above.
    dialog->rows.push_back({TCommonUtils::MaskTail(dwbh), agency, ResultText(item->GetCljgDm()), item->GetSbyy()});
  }
  return ShowResultDialog(*dialog);
}

}  // namespace ostrane
