/*
 * Runs the declaration view's life from creation to release and holds helpers its other parts
 * share. FormCreate reads the area and open parameters into the model and builds the grid;
 * FormShow then splits by mode. A stored record is loaded at once through LoadRecord, while the
 * declaration mode posts itself a message that WndProc turns into FirstLoad. FormDestroy saves the
 * column widths, drops the items and lets the manager release its work data.
 */
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"

#include <algorithm>
#include <map>

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmHdsbbbtx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/graphics/image_list.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "velquor/core/view_registry.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Registration happens as a side effect of initializing this constant, once for each menu code;
// the value itself is not read.
[[maybe_unused]] const bool hdsbViewRegistered = [] {
  for (const char* code : kHdsbMenuCodes) RegisterViewClass(&TfrmHdsbbbtx::StaticClass(), ViewId(code));
  return true;
}();

std::string OpenParamValue(const std::string& params, const std::string& key) {
  std::string value;
  common::GetIBaseFuncs()->GetParamValue(params, key, value);
  return value;
}

}  // namespace

TfrmHdsbbbtx::TfrmHdsbbbtx(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindfrmHdsbbbtx(*this);
}

const TViewClass& TfrmHdsbbbtx::StaticClass() {
  // A local static is built on the first call, so the registration above can use it during static
  // initialization.
  static const auto cls = MakeViewClass<TfrmHdsbbbtx>("TfrmHdsbbbtx", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TfrmHdsbbbtx::SetRecord(int recordId, int sbms, int printFlag, const std::string& yzpzxh) {
  model_.SetRecordId(recordId);
  model_.SetSbms(sbms);
  printFlag_ = printFlag;
  yzpzxh_ = yzpzxh;
}

rtl::ComPtr<host::IHdsbMgr> TfrmHdsbbbtx::Manager() const { return common::GetIHdsbMgr(); }

void TfrmHdsbbbtx::FormCreate(vcl::TObject*) {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  model_.SetArea(area);
  Manager()->PrepareWorkData();
  sbtypeText_ = OpenParamValue(Params(), "sbtype");
  funcCode_ = OpenParamValue(Params(), "funccode");
  // The second spelling of the key is tried only when the first yields nothing.
  if (funcCode_.empty()) funcCode_ = OpenParamValue(Params(), "FunCode");
  model_.SetSbms(ParseSbms(sbtypeText_));
  CreateGrid();
  // The switches depend on area and sbms, so both must be in the model by now.
  model_.Switches() = HdsbSwitches::Read(model_.Area(), model_.Sbms());
  CreateZjtzlshBox();
  ResetMonthEdits();
  zqkzTable_ = std::make_unique<common::TZqkzHashTable>(256);
}

void TfrmHdsbbbtx::FormShow(vcl::TObject*) {
  LayoutHeader();
  if (!DeclarationMode()) {
    LoadRecord();
    return;
  }
  if (model_.Switches().rowsToColumns) grid_->SetVisible(false);
  else SetUpColumns();
  // Posted rather than called, so that the first load runs from the message queue after this
  // handler has returned.
  win::PostMessage(Handle(), kFirstLoadMessage, 0, 0);
}

// Widths are kept only for the standard display: with rows-to-columns the columns change by query.
void TfrmHdsbbbtx::FormDestroy(vcl::TObject*) {
  // A failure to save the widths is only logged, so that the release below still takes place.
  try {
    if (grid_ != nullptr && !model_.Switches().rowsToColumns) {
      common::SaveGridColumnWidths(*grid_, kHdsbWidthSection, HdsbColumnTitles());
    }
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.FormDestroy]") + e.what());
  }
  // The model and the kept rows both hold references to items; they let go before the manager
  // releases its data.
  model_.SetItems(nullptr);
  shownRows_.Forget();
  Manager()->ReleaseWorkData();
}

void TfrmHdsbbbtx::WndProc(vcl::TMessage& message) {
  if (message.Msg == kFirstLoadMessage) {
    FirstLoad();
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

// The detail mode: the record's facts, then its items, shown once.
void TfrmHdsbbbtx::LoadRecord() {
  nlohmann::json records;
  if (Manager()->QueryRecords({{"id", std::to_string(model_.RecordId())}}, records, -1, -1) && records.is_array() &&
      !records.empty()) {
    const nlohmann::json& record = records[0];
    auto text = [&](const char* key) { return rtl::JsonStringMember(record, key); };
    // Without an integer sbms in the record, the value given to SetRecord stays in force.
    if (auto found = record.find("sbms"); found != record.end() && found->is_number_integer()) {
      model_.SetSbms(found->get<int>());
    }
    recordFacts_ = {text("sbsj"), text("swjgslrDm"), text("slswjgDm"), text("bz"), text("swjgdm")};
  }
  rtl::ComPtr<host::IRcsbMxItems> items;
  // A failed load leaves the view without items, and the grid is still set up and filled.
  if (!Manager()->LoadRecordItems(std::to_string(model_.RecordId()), items)) items = nullptr;
  model_.SetItems(items);
  shownRows_.Forget();
  SetUpColumns();
  FreshData();
}

void TfrmHdsbbbtx::ShowManagerFailure(const std::string& prefix) {
  std::string text;
  Manager()->GetErrorText(text);
  auto ui = common::GetIUIService();
  // Errors containing 10042 appear as a warning in the manager's own words; others get the
  // caller's prefix and appear as information.
  if (text.find("10042") != std::string::npos) ui->ShowWarning(text, 0);
  else ui->ShowInfo(prefix + text, 0);
}

rtl::ComPtr<host::IRcsbMx> TfrmHdsbbbtx::ItemOfRow(int row) {
  // Row 0 is the header, so row 1 stands for item 0. In the merged display rows and items do not
  // match one to one, so callers get null there and use MergedItemsOfRows instead.
  if (mergedDisplay_ || Items() == nullptr || row < 1 || row > Items()->GetCount()) return nullptr;
  return Items()->GetItem(row - 1);
}

// sbms 1 is always special payments; else the items' own sources, or the last kept choice.
std::string TfrmHdsbbbtx::DataSources() {
  std::string sources;
  if (Sbms() == 1) {
    sources = "02";
  } else if (DeclarationMode()) {
    Manager()->GetSjlyList(sources);
    sources = rtl::Trim(sources);
  } else if (Items() != nullptr && Items()->GetCount() > 0) {
    Items()->GetItem(0)->GetSjly(sources);
    // Stops at the first source that differs from the first item's: 01, 01, 03 gives "01,03", and
    // later items are not looked at.
    for (int i = 1; i < Items()->GetCount(); ++i) {
      std::string other;
      Items()->GetItem(i)->GetSjly(other);
      if (other != sources) {
        sources += "," + other;
        break;
      }
    }
  }
  // The kept setting counts only when neither the manager nor the items named a source; any kept
  // text containing 03 gives "03", other text "01".
  if (!sources.empty()) return sources;
  std::string file;
  std::string kept;
  common::GetIPlatformManager()->GetSettingsFile("M7", file);
  common::GetIBaseFuncs()->ReadSetting(file, common::GetIKjywrInfo()->GetDjxh(), "sjly", "03", kept);
  return kept.find("03") != std::string::npos ? "03" : "01";
}

int MergedGroupCount(const nlohmann::json& merged) {
  std::map<std::string, int> sums;
  int largest = 0;
  auto rows = merged.find("rowlist");
  if (rows == merged.end() || !rows->is_array()) return 0;
  for (const nlohmann::json& row : *rows) {
    if (!row.is_object()) continue;
    const std::string key = rtl::JsonStringMember(row, "MergeText");
    const auto count = row.find("hdmxCount");
    const int add = count != row.end() && count->is_number() ? count->get<int>() : 0;
    // Rows of one group need not be adjacent, as the sum is kept per key: A with 4, B with 5 and A
    // with 3 give 4, 5 and then 7, the result. A row without a numeric count adds 0.
    largest = std::max(largest, sums[key] += add);
  }
  return largest;
}

}  // namespace velquor
