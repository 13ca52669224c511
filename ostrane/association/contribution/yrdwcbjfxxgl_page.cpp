/*
 * Supplies the shared association page with everything particular to employers. TYrdwRecords
 * queries the unit records, turns them into masked row texts and submits them by record id alone.
 * A pass runs from BuildSubmission through SendSubmission to ShowPassResult, each using the lists
 * the one before it left in the base class. The page class itself adds only its construction with
 * this kind and its class registration.
 */
#include "ostrane/association/contribution/yrdwcbjfxxgl_page.h"

#include "ostrane/association/contribution/contribution_records.h"
#include "ostrane/association/contribution/yrdwcbjfxxgl_ck_dialog.h"
#include "ostrane/association/contribution/yrdwcbjfxxgl_jg_dialog.h"
#include "ostrane/core/mask_text.h"

namespace ostrane {

namespace {

// The titles and the values returned by RecordTexts share one order, so a column added or moved
// here has to change there too.
const common::TGridTitle kYrdwTitles[] = {{100, "单位编号"},   {160, "社保经办机构"}, {160, "登记注册地所在行政区划"},
                                          {100, "联系人姓名"}, {100, "联系电话"},     {200, "联系地址"}};

// Employer records, each associated by its record id.
class TYrdwRecords : public TContributionRecords<common::IDwwgljcxxItems, common::IDwwgljcxxItem,
                                                 common::IDwgltjItems, common::IDwgltjItem> {
public:
  std::string Title() const override { return "用人单位参保缴费信息关联"; }
  std::string GridSection() const override { return "TfrmYrdwcbjfxxgl"; }
  std::span<const common::TGridTitle> RecordTitles() const override { return kYrdwTitles; }
  void NewRecords(common::ICbjfxxglIntf& service) override { records_ = service.NewDwwgljcxxItems(); }
  bool QueryRecords(common::ICbjfxxglIntf& service, const std::string& djxh, host::IProgressView* progress) override {
    return service.synYrdwwglcbxxCx(djxh, records_, progress);
  }

  std::vector<std::string> RecordTexts(int index) const override {
    rtl::ComPtr<common::IDwwgljcxxItem> record = RecordAt(index);
    // A missing record gives no texts at all rather than six empty ones.
    if (record == nullptr) return {};
    return {TCommonUtils::MaskTail(record->GetDwbh()),   AgencyName(record->GetSbjbjgDm()),
            record->GetXzqhMc(),                         TCommonUtils::MaskSecondChar(record->GetLxrxm()),
            TCommonUtils::MaskMiddle(record->GetLxdh()), record->GetLxdz()};
  }

  void ShowRecordDetail(int index) override {
    if (rtl::ComPtr<common::IDwwgljcxxItem> record = RecordAt(index)) ShowYrdwDetail(*record);
  }

  rtl::ComPtr<common::IItems> QueryRegistrations(common::ICbjfxxglIntf& service, const std::string& djxh,
                                                 host::IProgressView* progress) override {
    rtl::ComPtr<common::IDwdjxxItems> registrations = service.NewDwdjxxItems();
    // Null tells the caller that the query failed; an answer without registrations is still a
    // list.
    if (!service.synDwDjCbxxXz(djxh, registrations, progress)) return nullptr;
    return registrations;
  }

  void BuildSubmission(common::ICbjfxxglIntf& service, const std::string& zgswjgDm,
                       const std::string& zgswksDm) override {
    // A new list replaces the previous submission, so items of an earlier pass are not sent again.
    submission_ = service.NewDwgltjItems();
    for (int i = 0; i < RecordCount(); ++i) {
      rtl::ComPtr<common::IDwgltjItem> item = service.NewDwgltjItem();
      item->SetZgswjgDm(zgswjgDm);
      item->SetZgswksDm(zgswksDm);
      // The record id is the one link back to the record: ShowYrdwResult uses it to find the unit
      // number and agency for the item's row.
      item->SetCbuuid(RecordAt(i)->GetCbuuid());
      submission_->Add(item.Get());
    }
  }

  bool SendSubmission(common::ICbjfxxglIntf& service, const std::string& djxh, host::IProgressView* progress) override {
    if (!service.synYrdwcbjfxxgltj(djxh, submission_.Get(), progress)) return false;
    // Result codes are read from the items just sent, so this has to follow the call to the
    // service. When sending fails, the failed list stays as it was.
    CollectFailed(service.NewDwgltjItems());
    return true;
  }

  // Needs a completed pass, because it dereferences the submitted, failed and record lists.
  bool ShowPassResult() override { return ShowYrdwResult(*submission_, *failed_, *records_); }
};

}  // namespace

TfrmYrdwcbjfxxgl::TfrmYrdwcbjfxxgl(vcl::TComponent* owner) : TCbjfxxglPage(owner, std::make_unique<TYrdwRecords>()) {}

const vcl::TComponentClass& TfrmYrdwcbjfxxgl::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmYrdwcbjfxxgl>("TfrmYrdwcbjfxxgl", &TCbjfxxglPage::StaticClass());
  return cls;
}

}  // namespace ostrane
