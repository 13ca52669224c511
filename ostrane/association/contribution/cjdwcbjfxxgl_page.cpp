/*
 * Supplies the shared association page with everything particular to construction projects: the
 * query, the row texts, the items to submit and the dialogs for details and results. The page is
 * constructed with TCjdwRecords, which keeps its lists in the template base. NewRecords has to run
 * before QueryRecords, which passes the new list to the service. BuildSubmission likewise comes
 * before SendSubmission, and ShowPassResult needs the failed list that a successful SendSubmission
 * collects.
 */
#include "ostrane/association/contribution/cjdwcbjfxxgl_page.h"

#include "ostrane/association/contribution/contribution_records.h"
#include "ostrane/association/contribution/cjdwcbjfxxgl_ck_dialog.h"
#include "ostrane/association/contribution/cjdwcbjfxxgl_jg_dialog.h"

namespace ostrane {

namespace {

const common::TGridTitle kCjdwTitles[] = {{160, "社保经办机构"}, {100, "单位编号"},     {160, "工程项目ID"},
                                          {200, "工程项目名称"}, {120, "项目开始日期"}, {120, "项目终止日期"}};

// Construction-project records, each associated by its system code, unit number, agency and project id.
class TCjdwRecords : public TContributionRecords<common::IGcxmwgljcxxItems, common::IGcxmwgljcxxItem,
                                                 common::IGcxmgltjItems, common::IGcxmgltjItem> {
public:
  std::string Title() const override { return "承建单位参保缴费信息关联"; }
  std::string GridSection() const override { return "TfrmCjdwcbjfxxgl"; }
  std::span<const common::TGridTitle> RecordTitles() const override { return kCjdwTitles; }
  void NewRecords(common::ICbjfxxglIntf& service) override { records_ = service.NewGcxmwgljcxxItems(); }
  bool QueryRecords(common::ICbjfxxglIntf& service, const std::string& djxh, host::IProgressView* progress) override {
    return service.synGcxmgsbxwglcbxxCx(djxh, records_, progress);
  }

  std::vector<std::string> RecordTexts(int index) const override {
    rtl::ComPtr<common::IGcxmwgljcxxItem> record = RecordAt(index);
    return record != nullptr ? CjdwProjectTexts(*record) : std::vector<std::string>();
  }

  void ShowRecordDetail(int index) override {
    if (rtl::ComPtr<common::IGcxmwgljcxxItem> record = RecordAt(index)) ShowCjdwDetail(*record);
  }

  rtl::ComPtr<common::IItems> QueryRegistrations(common::ICbjfxxglIntf& service, const std::string& djxh,
                                                 host::IProgressView* progress) override {
    rtl::ComPtr<common::IGcxmdjxxItems> registrations = service.NewGcxmdjxxItems();
    // A failed query returns nullptr, while a successful one returns the list even if it has no
    // entries, so the two cases stay distinct.
    return service.synGcxmgsbxcbdjxxCx(djxh, registrations, progress) ? registrations : nullptr;
  }

  void BuildSubmission(common::ICbjfxxglIntf& service, const std::string& zgswjgDm,
                       const std::string& zgswksDm) override {
    submission_ = service.NewGcxmgltjItems();
    // Makes one item per record still in the list, in list order. Three records give three items
    // that share both office codes and differ in the four fields copied from the record.
    for (int i = 0; i < RecordCount(); ++i) {
      rtl::ComPtr<common::IGcxmwgljcxxItem> record = RecordAt(i);
      rtl::ComPtr<common::IGcxmgltjItem> item = service.NewGcxmgltjItem();
      item->SetZgswjgDm(zgswjgDm);
      item->SetZgswksDm(zgswksDm);
      item->SetSbywxtbm(record->GetSbywxtbm());
      item->SetDwbh(record->GetDwbh());
      item->SetSbjbjgDm(record->GetSbjbjgDm());
      item->SetGcxmId(record->GetGcxmid());
      submission_->Add(item.Get());
    }
  }

  bool SendSubmission(common::ICbjfxxglIntf& service, const std::string& djxh, host::IProgressView* progress) override {
    const bool sent = service.synGcxmgldjsqxxtj(djxh, submission_.Get(), progress);
    // Collecting needs a fresh list for each pass: after KeepFailedItems, submission_ and failed_
    // are the same object, and adding to it while scanning it would mix the two passes.
    if (sent) CollectFailed(service.NewGcxmgltjItems());
    return sent;
  }

  // All three lists are dereferenced, so this may run only after a successful SendSubmission.
  bool ShowPassResult() override { return ShowCjdwResult(*submission_, *failed_, *records_); }
};

}  // namespace

TfrmCjdwcbjfxxgl::TfrmCjdwcbjfxxgl(vcl::TComponent* owner) : TCbjfxxglPage(owner, std::make_unique<TCjdwRecords>()) {}

const vcl::TComponentClass& TfrmCjdwcbjfxxgl::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCjdwcbjfxxgl>("TfrmCjdwcbjfxxgl", &TCbjfxxglPage::StaticClass());
  return cls;
}

}  // namespace ostrane
