/*
 * Checks a tax payment certificate with the certificate service and previews it as a report. A
 * timer loads the lists for the inputs and builds the detail dataset; the query button is enabled
 * once the required inputs are filled. Verify sends the inputs as a condition, keeps the answer in
 * result_ and shows it in the result fields. Preview loads the template, fills the dataset from
 * that answer and lets a callback write the memo texts, so it needs both the loading step and a
 * successful query first.
 */
#include "velquor/certificate/sswszmcy_view.h"

#include <map>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSswszmcy_bind.h"
#include "report/report.h"
#include "rtl/json_parse.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/data/client_data_set.h"
#include "vcl/kernel/timer.h"
#include "velquor/certificate/certificate_pdf.h"
#include "velquor/certificate/certificate_details.h"
#include "velquor/certificate/certificate_texts.h"
#include "velquor/certificate/ticket_check_texts.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/read_only_caret.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/voucher_template.h"
#include "velquor/widgets/numeric_key.h"
#include "win/path.h"

namespace velquor {

namespace {

// Runs during static initialization, so the view class is registered before any instance exists;
// the variable serves only to trigger this.
[[maybe_unused]] const bool wszmCheckViewRegistered = [] {
  RegisterViewClass(&TfrmSswszmcy::StaticClass(), ViewId(kWszmCheckMenuCode));
  return true;
}();

constexpr int kAmountMaxLength = 12;
constexpr int kAmountDecimals = 2;

std::string CertificateServiceError() {
  rtl::ComPtr<common::IErrorInfo> error;
  common::GetIWszmService()->GetErrorInfo(error);
  return error ? error->GetMessage() : std::string();
}

// A missing list gives no entries and a missing item is skipped, so callers need no null tests.
std::vector<TfrmSswszmcy::CodeName> ListEntries(const rtl::ComPtr<common::ICode_Name_Items>& list) {
  std::vector<TfrmSswszmcy::CodeName> entries;
  if (!list) return entries;
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    auto item = list->GetCodeNameItem(i);
    if (item) entries.push_back({item->GetCode(), item->GetCodeName()});
  }
  return entries;
}

// Names go into the visible items and codes into RelateItems at the same index;
// SelectedRelatedCode depends on that pairing. The first entry is preselected when there is one.
void FillCodeNameCombo(controls::TNuvComboBox& box, const std::vector<TfrmSswszmcy::CodeName>& entries) {
  rtl::StringList codes;
  box.Items().Clear();
  for (const auto& entry : entries) {
    box.Items().Add(entry.name);
    codes.Add(entry.code);
  }
  box.SetRelateItems(codes);
  if (!entries.empty()) box.SetItemIndex(0);
  AdjustComboDropWidth(box);
}

std::string SelectedRelatedCode(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  // No selection, or an index past the codes, reads as empty, which UpdateQueryButton takes as not
  // filled in.
  if (index < 0 || index >= box.RelateItems().Count()) return "";
  return box.RelateItems()[index];
}

std::vector<std::string> TextLines(const std::string& text) {
  rtl::StringList list;
  list.SetText(text);
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

std::string Trimmed(const controls::TNuvEdit& edit) { return rtl::Trim(edit.Text()); }

}  // namespace

TfrmSswszmcy::TfrmSswszmcy(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params), report_(std::make_unique<report::TfrxReport>()) {
  forms::BindFrmSswszmcy(*this);
}

TfrmSswszmcy::~TfrmSswszmcy() = default;

const TViewClass& TfrmSswszmcy::StaticClass() {
  static const auto cls = MakeViewClass<TfrmSswszmcy>("TfrmSswszmcy", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmSswszmcy::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  edtZgswjg->OnCompleteSelect = [this](vcl::TObject* s, void* data) { edtZgswjgCompleteSelect(s, data); };
  edtPzzg->OnCompleteSelect = [this](vcl::TObject* s, void* data) { edtPzzgCompleteSelect(s, data); };
  // The preview shows no tool buttons.
  report_->PreviewButtons = {report::TfrxPreviewButton::pbNoClose, report::TfrxPreviewButton::pbNoFullScreen,
                             report::TfrxPreviewButton::pbNoEmail};
}

// Verify writes its texts into these fields by index, so a field added or moved here needs the
// same change in the list there.
std::vector<controls::TNuvEdit*> TfrmSswszmcy::ResultFields() const {
  return {edtNsrsbh1, edtNsrmc1, edtDzsphm1, edtPzzlmc1, edtPzzgmc1, edtSkgkmc1, edtPzhm1,
          edtKjrq1,   edtKjr1,   edtPzzt1,   edtZfr1,    edtZfrq1,   edtZfyy1};
}

void TfrmSswszmcy::tmrInitTimer(vcl::TObject*) {
  // Switched off first, so that the lists are loaded once and not again at the next tick.
  tmrInit->SetEnabled(false);
  LoadLists();
}

void TfrmSswszmcy::LoadLists() {
  common::TWaitHint hint("查询税收票证种类信息");
  const bool loaded = common::GetIWszmService()->synQgsspzcypzzlCx(nullptr, false);
  // Hidden before a warning can appear. A failed load only warns; the lists are still filled with
  // whatever the service offers.
  hint.Hide();
  if (!loaded) common::Warn("查询税收票证种类信息失败：" + CertificateServiceError());
  FillKinds();
  FillPrefixes();
  FillArea();
  FillTaxOffices();
  for (auto* field : ResultFields()) HideCaretOnFocus(*field);
  // Follows the fills, because clearing selects the first entry of each combo and sets the query
  // button from the result.
  ClearInputs();
  ClearResult();
  dsWszm_ = std::make_unique<vcl::TClientDataSet>();
  CreateCertificateDetails(*dsWszm_);
}

void TfrmSswszmcy::FillKinds() {
  rtl::ComPtr<common::ICode_Name_Items> kinds;
  common::GetIWszmService()->GetPzzlList(kinds);
  FillCodeNameCombo(*cbbSspzzl, ListEntries(kinds));
}

void TfrmSswszmcy::FillPrefixes() {
  rtl::ComPtr<common::ICode_Name_Items> list;
  common::GetIWszmService()->GetPzzgList(list);
  prefixes_ = ListEntries(list);
  edtPzzg->ClearItems();
  // AddItem gets the address of each element, so prefixes_ must be complete before this loop and
  // must not be changed after it without filling the edit again.
  for (auto& prefix : prefixes_) edtPzzg->AddItem(prefix.name, &prefix);
  // An earlier choice pointed into the replaced entries.
  chosenPrefix_ = nullptr;
}

void TfrmSswszmcy::FillArea() {
  const std::string area = CurrentAreaCode();
  rtl::ComPtr<common::ICode_Name_Items> names;
  common::GetISyspzxxIntf()->GetAreaList(names);
  const std::string name = names ? names->GetNameOfCode(area) : std::string();
  // The combo holds this one entry, so a query is made for the current area only; without a name
  // list its name is blank.
  FillCodeNameCombo(*cbbXzqh, {{PaddedAreaCode(area), name}});
}

void TfrmSswszmcy::FillTaxOffices() {
  common::DictTable table;
  common::GetDictSwjg(table);
  offices_.clear();
  if (table) {
    std::string codes;
    std::string names;
    table->GetCodesText(codes);
    table->GetNamesText(names);
    const auto codeLines = TextLines(codes);
    const auto nameLines = TextLines(names);
    // Codes and names are two texts paired line by line, and surplus lines of the longer one are
    // dropped: three codes with two names give two offices.
    for (size_t i = 0; i < codeLines.size() && i < nameLines.size(); ++i) offices_.push_back({codeLines[i], nameLines[i]});
  }
  edtZgswjg->ClearItems();
  for (auto& office : offices_) edtZgswjg->AddItem(office.name, &office);
  chosenOffice_ = nullptr;
}

void TfrmSswszmcy::ClearInputs() {
  for (auto* edit : {edtNsrsbh, edtNsrmc, edtDzsphm, edtJehj, edtPzhm}) edit->SetText("");
  for (auto* box : {cbbSspzzl, cbbXzqh}) {
    if (box->Items().Count() > 0) box->SetItemIndex(0);
  }
  chosenOffice_ = nullptr;
  chosenPrefix_ = nullptr;
  edtZgswjg->SetText("");
  edtPzzg->SetText("");
  UpdateQueryButton();
}

void TfrmSswszmcy::ClearResult() {
  for (auto* field : ResultFields()) {
    field->SetText("");
    field->SetHint("");
  }
  // result_ keeps its last answer; the disabled button holds back a preview until the next
  // successful query.
  btnPreview->SetEnabled(false);
}

void TfrmSswszmcy::InputChange(vcl::TObject*) { UpdateQueryButton(); }

void TfrmSswszmcy::cbbSspzzlChange(vcl::TObject* sender) { InputChange(sender); }

void TfrmSswszmcy::cbbXzqhChange(vcl::TObject* sender) { InputChange(sender); }

void TfrmSswszmcy::edtNsrsbhChange(vcl::TObject* sender) { InputChange(sender); }

void TfrmSswszmcy::edtNsrmcChange(vcl::TObject* sender) { InputChange(sender); }

void TfrmSswszmcy::edtDzsphmChange(vcl::TObject* sender) { InputChange(sender); }

void TfrmSswszmcy::edtJehjChange(vcl::TObject* sender) { InputChange(sender); }

void TfrmSswszmcy::UpdateQueryButton() {
  // The tax office, the prefix and edtPzhm are not tested: they may stay empty, and Verify then
  // sends empty texts for them.
  const bool complete = !Trimmed(*edtNsrsbh).empty() && !Trimmed(*edtNsrmc).empty() &&
                        !Trimmed(*edtDzsphm).empty() && !Trimmed(*edtJehj).empty() &&
                        !SelectedRelatedCode(*cbbSspzzl).empty() && !SelectedRelatedCode(*cbbXzqh).empty();
  btnQuery->SetEnabled(complete);
}

void TfrmSswszmcy::edtJehjKeyPress(vcl::TObject*, char32_t& key) {
  FilterNumericKey(*edtJehj, key, kAmountMaxLength, false, kAmountDecimals);
}

void TfrmSswszmcy::edtZgswjgCompleteSelect(vcl::TObject*, void* data) {
  // data is the address that FillTaxOffices gave to AddItem, hence an element of offices_, valid
  // only until that vector is rebuilt.
  chosenOffice_ = static_cast<const CodeName*>(data);
}

void TfrmSswszmcy::edtPzzgCompleteSelect(vcl::TObject*, void* data) {
  chosenPrefix_ = static_cast<const CodeName*>(data);
}

void TfrmSswszmcy::btnQueryClick(vcl::TObject*) { Verify(); }

void TfrmSswszmcy::btnResetClick(vcl::TObject*) {
  ClearInputs();
  ClearResult();
}

void TfrmSswszmcy::Verify() {
  // Comes first, so a failed query leaves no earlier answer in the fields.
  ClearResult();
  auto service = common::GetIWszmService();
  rtl::ComPtr<common::IQgsspzcyspxxQueryCondition> condition;
  service->NewQueryCondition(condition);
  condition->Setxzqh(SelectedRelatedCode(*cbbXzqh));
  condition->SetzgswjgDm(chosenOffice_ != nullptr ? chosenOffice_->code : "");
  condition->Setnsrsbh(Trimmed(*edtNsrsbh));
  condition->Setnsrmc(Trimmed(*edtNsrmc));
  condition->SetpzzlDm(SelectedRelatedCode(*cbbSspzzl));
  condition->SetpzzgDm(chosenPrefix_ != nullptr ? chosenPrefix_->code : "");
  condition->Setpzhm(Trimmed(*edtPzhm));
  condition->Setdzsphm(Trimmed(*edtDzsphm));
  condition->Setjehj(Trimmed(*edtJehj));
  common::TWaitHint hint("查询税票信息");
  rtl::ComPtr<common::IQgsspzcyspxxItem> checked;
  const bool found = service->synQgsspzcyspxxCx(condition.Get(), checked, nullptr);
  hint.Hide();
  // A reported success without an item is handled as a failure too, since everything below reads
  // from checked.
  if (!found || !checked) return common::Warn("查询税票信息失败：" + CertificateServiceError());
  result_ = checked;
  std::string status;
  service->GetPzztMc(checked->GetpzztDm(), status);
  // Thirteen texts for the thirteen fields, in the order of ResultFields. The loop is bounded by
  // the fields, so a shorter list here would be read past its end.
  const std::vector<std::string> texts = {checked->Getnsrsbh(), checked->Getnsrmc(), checked->Getdzsphm(),
                                          checked->Getpzzlmc(), checked->Getpzzgmc(), checked->Getskgkmc(),
                                          checked->Getpzhm(),   checked->Getkprq(),   checked->Getkprmc(),
                                          status,               checked->Getzfrmc(),  checked->Getzfrq(),
                                          checked->Getzfyy()};
  const auto fields = ResultFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i]->SetText(texts[i]);
    fields[i]->SetHint(texts[i]);
  }
  btnPreview->SetEnabled(true);
}

void TfrmSswszmcy::btnPreviewClick(vcl::TObject*) { Preview(); }

void TfrmSswszmcy::Preview() {
  if (!result_ || !dsWszm_) return;
  const std::string path = win::ResolvePathFrom(kWszmCheckTemplate, AppFolder());
  if (!win::FileExists(path)) return common::Warn("缺少文件：" + path);
  try {
    report_->Errors().Clear();
    if (!report_->LoadFromFile(path)) return common::Warn("加载打印模板失败：" + ReportErrors(*report_));
    // FillPrintData has already warned when it returns false, so the preview just ends.
    if (!FillPrintData(result_->GetPrintItem() ? result_->GetPrintItem()->Getskmx() : "")) return;
    // A member and not a local, because the report is given its address and outlives this call.
    frxDsWszm_ = {kCertificateDataset, dsWszm_.get()};
    report_->DataSets = {&frxDsWszm_};
    // Must be set before PrepareReport, which calls it for the components while it builds the
    // pages.
    report_->OnBeforePrint = [this](report::TfrxComponent& component) { FillMemo(component); };
    report_->PrepareReport();
    report_->ShowPreparedReport();
  } catch (const std::exception& e) {
    common::LogInfo(std::string("打印预览失败：") + e.what());
  }
}

bool TfrmSswszmcy::FillPrintData(const std::string& details) {
  // The same dataset serves each preview; without this the rows of the previous one would be
  // printed again.
  dsWszm_->EmptyDataSet();
  const nlohmann::json lines = rtl::ParseJsonOrDiscarded(details);
  // Details that are no JSON array are refused, with their raw text in the warning. An empty array
  // is accepted and gives blank rows only.
  if (!lines.is_array()) {
    common::Warn("加载打印数据失败：" + details);
    return false;
  }
  // The real lines come first; null lines then add blank rows up to kCertificateMinimumRows, and a
  // longer list is kept whole.
  for (const auto& line : lines) AppendCertificateDetail(*dsWszm_, &line);
  while (dsWszm_->RecordCount() < kCertificateMinimumRows) AppendCertificateDetail(*dsWszm_, nullptr);
  return true;
}

void TfrmSswszmcy::FillMemo(report::TfrxComponent& component) {
  auto* memo = dynamic_cast<report::TfrxMemoView*>(&component);
  if (memo == nullptr || !result_ || !result_->GetPrintItem()) return;
  const auto texts = CheckedCertificateTexts(*result_->GetPrintItem());
  const auto text = texts.find(memo->Name);
  // A memo whose name is not among the texts keeps what the template gave it.
  if (text != texts.end()) memo->Text = text->second;
}

}  // namespace velquor
