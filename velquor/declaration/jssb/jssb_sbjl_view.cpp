/*
 * Keeps one filter condition for the record list and pages through it. FormShow fills the filter
 * boxes and ends in a query; the query rebuilds condition_, counts the matches and goes to page 1,
 * and GotoPage fetches its rows with that same stored condition. records_ holds the shown page in
 * row order, so ticked rows are traced back to records by row number. A save reported by the
 * settlement form reloads only the current page, while a deletion runs the whole query again.
 */
#include "velquor/declaration/jssb/jssb_sbjl_view.h"

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmJssbSbjl_bind.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/label.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/declaration/jssb/jssb_bbtx_view.h"
#include "velquor/declaration/jssb/jssb_record.h"

namespace velquor {

namespace {

// Runs during static initialization; the bool exists only to give the registration call an
// initializer.
[[maybe_unused]] const bool jssbSbjlViewRegistered = [] {
  RegisterViewClass(&TFrmJssbSbjl::StaticClass(), ViewId(kJssbSbjlMenuCode));
  return true;
}();

constexpr int kJssbSbjlQueryHeaderHeight = 126;
constexpr int kUnitGap = 4;
// The state choices' codes by the index of cbbSbzt; "99" is "请选择", which puts no state in the condition.
constexpr const char* kJssbStateCodes[] = {"99", "-1", "0", "1", "2", "3", "4", "5"};

// The label "家" just after its counter.
void PlaceUnit(vcl::TLabel& counter, vcl::TLabel& unit) { unit.SetLeft(counter.Left() + counter.Width() + kUnitGap); }

}  // namespace

TFrmJssbSbjl::TFrmJssbSbjl(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmJssbSbjl(*this);
}

// A local static is built at the first call, so the class is ready even when the registration
// above asks for it before main.
const TViewClass& TFrmJssbSbjl::StaticClass() {
  static const auto cls = MakeViewClass<TFrmJssbSbjl>("TFrmJssbSbjl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// Choice 0 leaves the state out of the first query. The grid must exist before FormShow, whose
// query clears and fills it.
void TFrmJssbSbjl::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  cbbSbzt->SetItemIndex(0);
  CreateGrid();
}

void TFrmJssbSbjl::FormShow(vcl::TObject*) {
  RunGuarded("TFrmJssbSbjl.FormShow", [this] { InitJssbFilters(); });
}

// The reload keeps condition_ and the record count of the last query, even if the filter boxes
// were changed since. The message stops here and does not reach the base class.
void TFrmJssbSbjl::WndProc(vcl::TMessage& message) {
  if (message.Msg == kJssbSavedMessage) {
    RunGuarded("TFrmJssbSbjl.WndProc", [this] { GotoPage(FCurPage); });
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

// Each list is fetched on its own: a failed call leaves its label or box as it was, and the
// closing query still runs.
void TFrmJssbSbjl::InitJssbFilters() {
  host::CodeList offices;
  if (common::GetICompanyService()->GetSwjgList(common::GetIKjywrInfo()->GetDjxh(), offices, "Y")) {
    lblZgswjgSL->SetCaption(std::to_string(offices.size()));
    PlaceUnit(*lblZgswjgSL, *lblZgswjgUnit);
  }
  auto manager = common::GetIJssbIntf();
  nlohmann::json list = nlohmann::json::array();
  if (manager->GetJssbSwjgList(list) && list.is_array()) {
    common::DictTable names;
    common::GetDictSwjg(names);
    rtl::StringList related;
    cbbZgswjg->Items().Clear();
    for (const nlohmann::json& entry : list) {
      const std::string code = rtl::JsonMemberText(entry, "swjgdm");
      std::string name;
      if (names != nullptr) names->GetName(code, name);
      // The name is added even when no dictionary is there to look it up, because names and codes
      // must keep the same positions: QueryJssbSbjl reads the code by the index of the chosen
      // name.
      cbbZgswjg->Items().Add(name);
      related.Add(code);
    }
    cbbZgswjg->SetRelateItems(related);
    cbbZgswjg->SetItemIndex(cbbZgswjg->Items().Count() > 0 ? 0 : -1);
  }
  list = nlohmann::json::array();
  if (manager->GetJssbJsnfList(list) && list.is_array()) {
    cbbJsnf->Items().Clear();
    for (const nlohmann::json& entry : list) cbbJsnf->Items().Add(rtl::JsonMemberText(entry, "jsnf"));
    cbbJsnf->SetItemIndex(cbbJsnf->Items().Count() > 0 ? 0 : -1);
  }
  QueryJssbSbjl();
}

void TFrmJssbSbjl::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmJssbSbjl.btnSearchClick", [this] { QueryJssbSbjl(); });
}

// Starts from an empty object, so a choice that was taken back leaves no old key. With the year
// 2025 and state index 2 the condition holds jsnf "2025" and sbzt "0", beside the office's code.
void TFrmJssbSbjl::QueryJssbSbjl() {
  auto manager = common::GetIJssbIntf();
  condition_ = nlohmann::json::object();
  const int office = cbbZgswjg->ItemIndex();
  if (office >= 0 && office < cbbZgswjg->RelateItems().Count()) condition_["swjgdm"] = cbbZgswjg->RelateItems()[office];
  const int year = cbbJsnf->ItemIndex();
  if (year >= 0 && year < cbbJsnf->Items().Count()) {
    condition_["jsnf"] = cbbJsnf->Items()[year];
    // This counter depends on the year alone; office and state do not narrow it.
    lblYjssbSL->SetCaption(std::to_string(manager->CountYjssb(cbbJsnf->Items()[year])));
  } else {
    lblYjssbSL->SetCaption("0");
  }
  PlaceUnit(*lblYjssbSL, *lblYjssbUnit);
  const int state = cbbSbzt->ItemIndex();
  if (state > 0 && static_cast<size_t>(state) < std::size(kJssbStateCodes)) condition_["sbzt"] = kJssbStateCodes[state];
  FRecordCount = manager->CountJssbList(condition_);
  if (FRecordCount < 0) FRecordCount = 0;
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

// The base class goes first, as the query below reads FCurPage rather than the argument. Clearing
// the grid drops the ticks, so both buttons are disabled with it. When the query fails, grid and
// records_ both stay empty and still agree.
bool TFrmJssbSbjl::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  btnTjsb->SetEnabled(false);
  btnDel->SetEnabled(false);
  ClearGrid();
  records_ = nlohmann::json::array();
  nlohmann::json records = nlohmann::json::array();
  if (!common::GetIJssbIntf()->QueryJssbList(condition_, records, FCurPage, FPageSize)) return false;
  for (nlohmann::json& record : records) {
    if (record.is_object()) records_.push_back(std::move(record));
  }
  FillRows();
  return true;
}

// Deletes only when every ticked record is unsubmitted.
void TFrmJssbSbjl::btnDelClick(vcl::TObject*) {
  RunGuarded("TFrmJssbSbjl.btnDelClick", [this] {
    std::vector<std::string> ids;
    // Record rows count from 1. Only the shown page is searched, and one submitted record among
    // the ticked ones ends the handler before any question or call.
    for (int row = 1; row <= static_cast<int>(records_.size()); ++row) {
      if (!Ticked(row)) continue;
      const nlohmann::json& record = *RecordOfRow(row);
      if (JssbState(record) != -1) return common::Warn("已提交的记录不能删除");
      ids.push_back(rtl::JsonMemberText(record, "id"));
    }
    if (ids.empty()) return common::Warn("请选择要删除的记录");
    if (!common::GetIUIService()->AskYesNo("确定要删除选中的" + std::to_string(ids.size()) + "条记录？", 0)) return;
    auto manager = common::GetIJssbIntf();
    if (!manager->DeleteJssb(ids)) {
      std::string error;
      manager->GetErrorText(error);
      return common::Warn(error);
    }
    common::GetIUIService()->ShowInfo("删除成功", 0);
    // The total has changed, so the count is taken again and the list returns to page 1.
    QueryJssbSbjl();
  });
}

void TFrmJssbSbjl::lblExpandClick(vcl::TObject*) {
  ToggleQueryHeader(*lblExpand, *pnlHead, kJssbSbjlQueryHeaderHeight, kQueryHeaderCollapsedHeight);
}

void TFrmJssbSbjl::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*lblExpand, *pnlHead); }

}  // namespace velquor
