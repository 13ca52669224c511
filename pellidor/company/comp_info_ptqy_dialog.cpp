/*
 * Shows one JSON record in a set of edits and a two-column grid. FormShow makes the grid, then
 * takes the record the company service already holds or, when it holds none, goes the same way as
 * the update button. Both ways end in Display, which reads record_ and asks the service for no
 * record. FormShow has to come before Display, because Display uses the grid without testing it. A
 * failed query leaves record_ and the values on the page as they were.
 */
#include "pellidor/company/comp_info_ptqy_dialog.h"

#include <array>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/plugin_layout.h"
#include "forms/frmCompInfo_ptqy_bind.h"
#include "grid/adv_string_grid.h"
#include "pellidor/shell/page_grid.h"
#include "vcl/controls/panel.h"

namespace pellidor {

namespace {

constexpr char kColumnsSection[] = "TfrmCompInfo_ptqy";
constexpr int kRowHeight = 20;

// The order is the column order Display writes by number: column 0 takes the industry, column 1
// the business item.
const std::array<common::TGridTitle, 2> kTitles{{{200, "经营行业"}, {300, "经营业务项目"}}};

using DictionaryRoutine = void (*)(common::DictTable&);

struct RecordField {
  const char* edit;
  const char* key;
  DictionaryRoutine names;  // null: shown as it is
};

// The size must be kept in step with the list: with a larger number the surplus entries would hold
// null names, which Display would pass to its lookups.
const std::array<RecordField, 18> kFields{{
    {"edtptqyzbmc", "ptqyzbmc", nullptr},
    {"edttyshxydm", "tyshxydm", nullptr},
    {"edtdwclrq", "dwclrq", nullptr},
    {"edtxzqh", "sfxzqh_dm", &common::GetDictXzqh},
    {"edtdwzcdz", "dwzcdz", nullptr},
    {"edtfddbr", "fddbr", nullptr},
    {"edtfrlxdh", "frlxdh", nullptr},
    {"edtsfzjlx", "sfzjlx_dm", &common::GetDictZjlx},
    {"edtzjhm", "zjhm", nullptr},
    {"edtdwlxr", "dwlxr", nullptr},
    {"edtlxdh", "lxdh", nullptr},
    {"edtyhyywd_mc", "yhyywd_mc", nullptr},
    {"edtkhyhzh", "khyhzh", nullptr},
    {"edtyhzhmc", "yhzhmc", nullptr},
    {"edtshbxjbjgmc", "shbxjbjgmc", nullptr},
    {"edtshbxdwbh", "shbxdwbh", nullptr},
    {"edtjddzgswjg", "jddzgswjg_dm", &common::GetDictSwjg},
    {"edtzgswskfj", "zgswskfj_dm", &common::GetDictSwjg},
}};

// The member as text; "" when missing, not a text or "null".
std::string RecordText(const nlohmann::json& object, const char* key) {
  const auto value = object.find(key);
  if (value == object.end() || !value->is_string()) return "";
  const std::string text = value->get<std::string>();
  return text == "null" ? std::string() : text;
}

// The name stays empty for an empty code or when the routine yields no table, so the bare code is
// not put in the name's place.
std::string NameOf(DictionaryRoutine routine, const std::string& code) {
  common::DictTable table;
  routine(table);
  std::string name;
  if (table != nullptr && !code.empty()) table->GetName(code, name);
  return name;
}

}  // namespace

TfrmCompInfo_ptqy::TfrmCompInfo_ptqy(vcl::TComponent* owner) : dialogs::Tfrm_CustomEx(owner) {
  forms::BindfrmCompInfo_ptqy(*this);
}

const vcl::TComponentClass& TfrmCompInfo_ptqy::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCompInfo_ptqy>("TfrmCompInfo_ptqy", &dialogs::Tfrm_CustomEx::StaticClass());
  return cls;
}

void TfrmCompInfo_ptqy::LoadLayout() { dialogs::LoadPluginLayout(*this); }

controls::TNuvEdit* TfrmCompInfo_ptqy::Edit(const char* name) const {
  return dynamic_cast<controls::TNuvEdit*>(FindComponent(name));
}

void TfrmCompInfo_ptqy::FormShow(vcl::TObject*) {
  // Showing the page again keeps the grid made the first time.
  if (grid_ == nullptr) grid_ = &MakePageGrid(*this, *pnlGrid, kRowHeight, kColumnsSection, kTitles);
  nlohmann::json stored;
  if (common::GetICompanyService()->GetPtqyRegistration(stored)) {
    record_ = std::move(stored);
    Display();
  } else {
    btnUpdateClick(nullptr);
  }
}

void TfrmCompInfo_ptqy::btnUpdateClick(vcl::TObject*) {
  if (UpdateRegistration()) Display();
}

bool TfrmCompInfo_ptqy::UpdateRegistration() {
  auto companies = common::GetICompanyService();
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  if (companies->QueryPtqyRegistration(progress.Get())) {
    nlohmann::json stored;
    // A successful query only tells that the service has finished; the record is read back
    // separately. If there is none, record_ becomes JSON null and the result is still true, so
    // that Display gives the warning.
    record_ = companies->GetPtqyRegistration(stored) ? std::move(stored) : nlohmann::json();
    return true;
  }
  std::string error;
  companies->GetErrorText(error);
  common::GetIUIService()->ShowWarning("平台企业缴费登记信息查询失败：" + error, 0);
  return false;
}

void TfrmCompInfo_ptqy::Display() {
  // JSON null, the initial state of record_, ends here too. The edits and rows shown before are
  // not cleared.
  if (!record_.is_object()) {
    common::GetIUIService()->ShowWarning("加载数据失败", 0);
    return;
  }
  for (const RecordField& field : kFields) {
    const std::string text = RecordText(record_, field.key);
    // Fields with a routine show the name for their code, the others the text itself; an edit the
    // layout lacks is passed over.
    if (controls::TNuvEdit* edit = Edit(field.edit)) edit->SetText(field.names ? NameOf(field.names, text) : text);
  }
  const auto lines = record_.find("ywList");
  const bool listed = lines != record_.end() && lines->is_array();
  // Set even without a list, so that rows of an earlier record disappear. The title row comes on
  // top: two lines of business give three rows.
  SetPageGridRows(*grid_, listed ? static_cast<int>(lines->size()) : 0);
  if (!listed) return;
  int row = 1;
  for (const nlohmann::json& line : *lines) {
    // A line that is not an object still takes up its row, with both cells blank.
    grid_->SetCells(0, row, line.is_object() ? RecordText(line, "cjzyshbzdydjyhy_mc") : "");
    grid_->SetCells(1, row, line.is_object() ? RecordText(line, "cjzyshbzywly") : "");
    ++row;
  }
}

void TfrmCompInfo_ptqy::FormDestroy(vcl::TObject* sender) {
  // Without a first showing there is no grid and nothing to save.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kColumnsSection, kTitles);
  dialogs::Tfrm_CustomEx::FormDestroy(sender);
}

}  // namespace pellidor
