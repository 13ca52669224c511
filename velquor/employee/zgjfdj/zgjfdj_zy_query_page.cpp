// The employee query page of TFrmZgjfdjZy: its lists, the country box, the employee search of a change
// and the checks before the base-information page.

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_unicode_edit.h"
#include "rtl/ascii_name.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "velquor/employee/company_employees.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/document_countries.h"
#include "velquor/employee/zgjfdj/zgjfdj_zy_dialog.h"
#include "velquor/employee/id_card_number.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/search_item_position.h"

namespace velquor {

namespace {

constexpr char kNotNormal[] = "当前单位为非正常户，只能办理减员、撤销业务，不能办理增员和变更业务";
constexpr char kAlreadyStaged[] = "列表中已存在该人员缴费登记信息，不可重复添加。";
constexpr char kAlreadyEmployed[] = "本单位已存在该职工缴费登记信息，无需办理增员。";

// The codes and names are filled in step, so one index serves both. An entry that is not a string
// is passed over, and a reply that is no array gives empty lists, which leaves an office box with
// nothing to choose.
CodeNames OfficeCodeNames(const nlohmann::json& codes) {
  CodeNames offices;
  if (!codes.is_array()) return offices;
  for (const auto& code : codes) {
    if (!code.is_string()) continue;
    offices.codes.push_back(code.get<std::string>());
    offices.names.push_back(CodeName(common::GetDictSwjg, offices.codes.back()));
  }
  return offices;
}

}  // namespace

// Also run again by ResetDialog between two saves, so it has to leave the lists as on first
// showing. The document types go in before FillCountryBox, which reads the choice in cbbZjlx_1.
// The office boxes depend on the mode: an addition offers the company's offices, an edit just the
// staged record's own, and a change has none until ChooseEmployee fetches those of the chosen
// employee.
void TFrmZgjfdjZy::LoadLists() {
  const CodeNames types = TableCodeNames(common::GetDictZjlx);
  FillCodeCombo(*cbbZjlx_1, types);
  FillCodeCombo(*cbbZjlx_2, types);
  LoadCountries();
  FillCountryBox();
  FillBaseCombos();
  if (mode_ == ZyMode::Add) LoadTaxOffices();
  if (mode_ == ZyMode::Edit) {
    const std::string office = RecordText(staged_, "swjgDm");
    FillCodeCombo(*cbbSwjg_2, OfficeCodeNames(nlohmann::json::array({office})));
    SelectCode(*cbbSwjg_2, office);
  }
  if (mode_ == ZyMode::Change) LoadEmployeeSearch();
}

void TFrmZgjfdjZy::LoadCountries() {
  countries_.clear();
  std::string json;
  common::GetIDictionaryService()->GetRuleJson("gjhdqGz", json);
  const nlohmann::json rule = rtl::ParseJsonOrDiscarded(json);
  // A rule text that does not parse arrives here as a discarded value, which is no array either,
  // so the country list stays empty instead of throwing.
  if (!rule.is_array()) return;
  for (const auto& country : rule) countries_.emplace_back(RecordText(country, "dm"), RecordText(country, "mc"));
}

// Refilling drops the country chosen before, in the box and in registration_, since it may not
// belong to the new document type. RequireQueryFields then stops the page until a country is
// chosen again.
void TFrmZgjfdjZy::FillCountryBox() {
  edtGj_1->ClearItems();
  edtGj_1->SetText("");
  registration_["sjgghdqDm"] = "";
  const std::string zjlxDm = ChosenCode(*cbbZjlx_1);
  // Three cases follow: with no document type chosen, all countries are offered; with a type that
  // has a list, those on the list; with a type for which no list comes back, none.
  const auto allowed = zjlxDm.empty() ? std::nullopt : CountriesOfDocumentType(zjlxDm);
  for (size_t index = 0; index < countries_.size(); ++index) {
    const std::string& code = countries_[index].first;
    if (!zjlxDm.empty() && (!allowed || std::find(allowed->begin(), allowed->end(), code) == allowed->end())) continue;
    // The item carries the position in countries_, not in the box. If the filter passes only
    // countries_[0] and countries_[5], the second item still carries 5.
    edtGj_1->AddItem(countries_[index].second, SearchItemData(index));
  }
}

void TFrmZgjfdjZy::cbbZjlx_1Change(vcl::TObject*) {
  // In a change the country comes with the employee: ChooseEmployee writes it to registration_
  // before it selects the document type, and a refill here would clear it.
  if (mode_ == ZyMode::Add) FillCountryBox();
}

// The code is recorded whether or not countries_ knows it; the box's text and hint change only
// when a name is found.
void TFrmZgjfdjZy::ChooseCountry(const std::string& code) {
  registration_["sjgghdqDm"] = code;
  for (const auto& [countryCode, name] : countries_) {
    if (countryCode != code) continue;
    edtGj_1->SetText(name);
    edtGj_1->SetHint(name);
  }
}

void TFrmZgjfdjZy::LoadTaxOffices() {
  nlohmann::json codes;
  common::GetICompanyService()->GetTaxOfficeCodes(codes);
  const CodeNames offices = OfficeCodeNames(codes);
  FillCodeCombo(*cbbSwjg_1, offices);
  FillCodeCombo(*cbbSwjg_2, offices);
  dtCsrq->SetText("");
}

void TFrmZgjfdjZy::LoadEmployeeSearch() {
  edtXm_bg->ClearItems();
  edtZjhm_bg->ClearItems();
  // Without this reset, ChooseEmployee would take the same index in the reloaded list for the
  // employee already chosen and do nothing.
  chosenEmployee_ = -1;
  employees_ = CompanyEmployees();
  for (size_t index = 0; index < employees_.size(); ++index) {
    // Both boxes carry the same index into employees_, so a choice in either one leads to the same
    // employee.
    edtXm_bg->AddItem(RecordText(employees_[index], "xm"), SearchItemData(index));
    edtZjhm_bg->AddItem(RecordText(employees_[index], "zjhm"), SearchItemData(index));
  }
}

// A choice in one box fills the other. The registration is started afresh with the employee's
// identity, so nothing entered for a previously chosen employee is carried over. An index past the
// list, or the employee already chosen, changes nothing.
void TFrmZgjfdjZy::ChooseEmployee(size_t index, bool fromName) {
  if (index >= employees_.size() || static_cast<int>(index) == chosenEmployee_) return;
  chosenEmployee_ = static_cast<int>(index);
  const nlohmann::json& employee = employees_[index];
  registration_ = {{"czlx", 2}};
  // In a change CheckQueryPage does not read the name, document type, number or country from the
  // controls; the values copied here are the ones it checks and searches with.
  for (const char* key : {"zgdjxh", "xm", "zjlxDm", "zjhm", "sjgghdqDm"}) registration_[key] = RecordText(employee, key);
  (fromName ? edtZjhm_bg : edtXm_bg)->SetText(RecordText(employee, fromName ? "zjhm" : "xm"));
  (fromName ? edtXm_bg : edtZjhm_bg)->SetText(RecordText(employee, fromName ? "xm" : "zjhm"));
  SelectCode(*cbbZjlx_1, RecordText(employee, "zjlxDm"));
  edtGj_1->SetText(CodeName(common::GetDictGjdq, RecordText(employee, "sjgghdqDm")));
  OfferEmployeeOffices(RecordText(employee, "zgdjxh"));
}

void TFrmZgjfdjZy::OfferEmployeeOffices(const std::string& zgdjxh) {
  common::TWaitHint hint("正在处理，请稍候");
  nlohmann::json codes;
  common::GetIEmployeeService()->GetEmployeeTaxOffices(zgdjxh, codes);
  const CodeNames offices = OfficeCodeNames(codes);
  FillCodeCombo(*cbbSwjg_1, offices);
  FillCodeCombo(*cbbSwjg_2, offices);
}

// Tests registration_ and not the controls, so CheckQueryPage has to copy the entries over first.
// The order of the table decides which empty field gets the focus: with both name and office
// missing, the name does.
bool TFrmZgjfdjZy::RequireQueryFields() {
  const std::pair<const char*, vcl::TWinControl*> required[] = {
      {"xm", mode_ == ZyMode::Change ? static_cast<vcl::TWinControl*>(edtXm_bg) : edtXm_1},
      {"zjlxDm", cbbZjlx_1},
      {"zjhm", mode_ == ZyMode::Change ? static_cast<vcl::TWinControl*>(edtZjhm_bg) : edtZjhm_1},
      {"sjgghdqDm", edtGj_1},
      {"swjgDm", cbbSwjg_1}};
  for (const auto& [key, control] : required) {
    if (!RecordText(registration_, key).empty()) continue;
    common::GetIUIService()->ShowWarning(kRequiredFields, 0);
    if (control->CanFocus()) control->SetFocus();
    return false;
  }
  return true;
}

// Runs from the cheapest check to the dearest: entries on the page first, then the office's state,
// the staged records and, for an addition, the employees already registered. The first failure
// warns and keeps the page; only when all pass does FillBasePage prepare the next one, and its
// result decides whether the page may be left.
bool TFrmZgjfdjZy::CheckQueryPage() {
  auto ui = common::GetIUIService();
  if (mode_ == ZyMode::Add) {
    const std::string zjlxDm = ChosenCode(*cbbZjlx_1);
    registration_["czlx"] = 1;
    registration_["zgdjxh"] = "";
    registration_["xm"] = rtl::Trim(edtXm_1->Text());
    registration_["zjlxDm"] = zjlxDm;
    // The normalized number is what goes into registration_, so the card check and both searches
    // below compare the same form of it.
    registration_["zjhm"] = common::TCommonUtils::NormalizeIdNumber(zjlxDm, rtl::Trim(edtZjhm_1->Text()));
  }
  registration_["swjgDm"] = ChosenCode(*cbbSwjg_1);
  if (!RequireQueryFields()) return false;
  std::string message;
  // Only resident cards are checked here, and only in an addition; in a change the number comes
  // from the employee list.
  if (mode_ == ZyMode::Add && RecordText(registration_, "zjlxDm") == kResidentCardType &&
      !TImportQznry::CheckSfzhm(RecordText(registration_, "zjhm"), message)) {
    ui->ShowWarning(message, 0);
    if (edtZjhm_1->CanFocus()) edtZjhm_1->SetFocus();
    return false;
  }
  std::string state;
  common::GetICompanyService()->GetTaxpayerState(RecordText(registration_, "swjgDm"), state);
  // The state is searched for the code rather than compared with it, so a longer text containing
  // "03" passes. An empty state does not, and the page is refused.
  if (state.find("03") == std::string::npos) {
    ui->ShowWarning(kNotNormal, 0);
    return false;
  }
  // The office is part of the condition, so a staged record of the same person counts as a
  // duplicate only together with the office chosen here.
  nlohmann::json condition = nlohmann::json::object();
  for (const char* key : {"xm", "zjlxDm", "zjhm", "swjgDm", "sjgghdqDm"}) condition[key] = RecordText(registration_, key);
  nlohmann::json staged;
  common::GetIZgjfdjMgr()->QueryRegistrations(condition, staged, -1, -1);
  if (staged.is_array() && !staged.empty()) {
    ui->ShowWarning(kAlreadyStaged, 0);
    return false;
  }
  // A change is made for an employee who is already registered, so this refusal applies to
  // additions alone.
  if (mode_ == ZyMode::Add) {
    nlohmann::json info;
    if (common::GetIEmployeeService()->GetEmployeeInfo(RecordText(condition, "xm"), RecordText(condition, "zjlxDm"),
                                                       RecordText(condition, "zjhm"), RecordText(condition, "sjgghdqDm"),
                                                       RecordText(condition, "swjgDm"), info) &&
        info.is_object()) {
      ui->ShowWarning(kAlreadyEmployed, 0);
      return false;
    }
  }
  return FillBasePage();
}

}  // namespace velquor
