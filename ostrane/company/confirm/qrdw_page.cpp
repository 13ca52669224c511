/*
 * Shows the registrations of the chosen company and leads on to the identity check, to the
 * association of another unit or back to the add-company page. Prepare reads the flow values and
 * creates the three result collections, FormShow starts a timer, and its tick runs the query, so
 * Prepare has to come before the form is shown. The query fills the collections, ShowRows flattens
 * them into rows_, and the list asks CellText for its texts on demand. busy_ keeps the timed load
 * and Next from running inside each other.
 */
#include "ostrane/company/confirm/qrdw_page.h"

#include <exception>

#include "common/intf/cbjfxxgl_dw_intf.h"
#include "common/intf/cbjfxxgl_gcxm_intf.h"
#include "common/intf/cbjfxxgl_ptqy_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/kjywr_entity_json.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/tree_header_cell.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmQrdw_bind.h"
#include "grid/virtual_string_tree.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/decoded_entity.h"
#include "ostrane/company/select_dwlx_dialog.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/core/register_pages.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_flag.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"

namespace ostrane {

namespace {

struct TColumn {
  const char* caption;
  int width;
};
// The order is tied to the column numbers in CellText: 0 is the running number, 3 the tax office,
// 6 the payer type. A column moved here has to be moved there too.
constexpr TColumn kColumns[] = {{"序号", 40},          {"纳税人识别号", 120}, {"纳税人名称", 160},
                                {"主管税务机关", 200}, {"主管科所分局", 200}, {"缴费人状态", 120},
                                {"缴费人类型", 120}};

// Keeps the registrations in the payer states "03" and "05" only.
template <class Items>
void KeepListedStates(Items& items) {
  // Runs from the end because Delete shifts the items behind the deleted one. With the states 03,
  // 07, 05 index 1 goes, and index 0, still to be visited, has not moved.
  for (int i = items.GetCount() - 1; i >= 0; --i) {
    rtl::ComPtr<common::IDjxxItem> item = items.GetItem(i).template As<common::IDjxxItem>();
    // An item without the IDjxxItem interface gets an empty state and so is deleted by the next
    // test.
    const std::string state = item != nullptr ? item->GetJfrztDm() : std::string();
    if (state != "03" && state != "05") items.Delete(i);
  }
}

// Empty when the service has no error information, which leaves the error label blank.
std::string LastCbjfxxglError(common::ICbjfxxglIntf& service) {
  rtl::ComPtr<common::IErrorInfo> error = service.GetErrorInfo();
  return error != nullptr ? error->GetMessage() : std::string();
}

}  // namespace

TfrmQrdw::TfrmQrdw(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmQrdw(*this);
}

const vcl::TComponentClass& TfrmQrdw::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmQrdw>("TfrmQrdw", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmQrdw::SetUpList() {
  grid::TVTHeader& header = vtMain->Header();
  header.ClearColumns();
  for (const TColumn& column : kColumns) {
    grid::TVirtualTreeColumn& added = header.AddColumn();
    added.SetText(column.caption);
    added.SetWidth(column.width);
  }
  header.SetOptions({grid::hoVisible, grid::hoOwnerDraw});
  vtMain->OnHeaderDraw = &common::DrawTreeHeaderCell;
  // The nodes carry no data: a node's index is the index into rows_, so ShowRows must add exactly
  // one root node per row.
  vtMain->OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType,
                             std::string& text) { text = CellText(node->Index, column); };
}

void TfrmQrdw::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  name_ = LoginCompanyName();
  association_ = DecodedEntity(FlowValue("item"));
  registration_ = DecodedEntity(FlowValue("itemex"));
  auto service = GetICbjfxxglIntf();
  // Fresh collections on each Prepare: a payer kind the company lacks is not queried, so the
  // entries of an earlier company would otherwise stay in the list.
  employers_ = service->NewDwdjxxItems();
  projects_ = service->NewGcxmdjxxItems();
  platforms_ = service->NewPtqydjxxItems();
  loaded_ = false;
  info_.Caption = "确认单位";
  info_.Width = 900;
  info_.Height = 600;
  info_.PrevVisible = true;
  info_.PrevEnabled = true;
  info_.NextEnabled = true;
  busy_ = false;
  // The columns are set up only once, also when Prepare runs again on the same page.
  if (vtMain->Header().ColumnCount() == 0) SetUpList();
}

void TfrmQrdw::FormShow(vcl::TObject*) {
  // The query is left to the timer, so FormShow returns before the loading begins.
  if (!busy_) tmrInit->SetEnabled(true);
}

void TfrmQrdw::tmrInitTimer(vcl::TObject*) {
  // Makes the timer one-shot: without this it would tick again during or after the query.
  tmrInit->SetEnabled(false);
  if (busy_) return;
  rtl::ScopedFlag busy(busy_);
  LoadRegistrations();
}

void TfrmQrdw::btnRetryClick(vcl::TObject*) { LoadRegistrations(); }

// Loads and shows the list. A failed query and an exception end the same way: loaded_ stays false,
// and the retry panel appears with the service's message.
void TfrmQrdw::LoadRegistrations() {
  loading_ = true;
  rows_.clear();
  vtMain->Clear();
  vtMain->Invalidate();
  pnlRetry->SetVisible(false);
  bool success = false;
  auto service = GetICbjfxxglIntf();
  try {
    rtl::ComPtr<host::IProgressView> progress;
    GetIUIService()->GetProgress(progress);
    success = QueryRegistrations(*service, progress.Get());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmQrdw.LoadRegistrations]") + e.what());
  }
  // Runs after a failure too. For kinds "34" with a failed project query, the employer rows
  // already fetched are shown together with the retry panel.
  ShowRows();
  if (!success) lblError->SetCaption(LastCbjfxxglError(*service));
  loaded_ = success;
  loading_ = false;
  pnlRetry->SetVisible(!loaded_);
}

// Each kind the payer kinds name, the employer first; a failed query skips the kinds after it.
bool TfrmQrdw::QueryRegistrations(common::ICbjfxxglIntf& service, host::IProgressView* progress) {
  const std::string& kinds = association_.JFRLX;
  // Starts as true, so a company with none of the three kinds counts as loaded with an empty list.
  bool success = true;
  if (kinds.find('3') != std::string::npos) {
    success = service.synDwDjCbxxXz(djxh_, employers_, progress);
    // Filters after a failed query as well, because ShowRows lists whatever the collection holds.
    KeepListedStates(*employers_);
  }
  if (success && kinds.find('4') != std::string::npos) {
    success = service.synGcxmgsbxcbdjxxCx(djxh_, projects_, progress);
    KeepListedStates(*projects_);
  }
  if (success && kinds.find('C') != std::string::npos) {
    success = service.synPtqyZyshbzCbdjxxCx(djxh_, platforms_, progress);
    KeepListedStates(*platforms_);
  }
  return success;
}

void TfrmQrdw::ShowRows() {
  rows_.clear();
  auto add = [this](common::IItems* items, const char* payerType) {
    for (int i = 0; items != nullptr && i < items->GetCount(); ++i) {
      rows_.push_back({items->GetItem(i).As<common::IDjxxItem>(), payerType});
    }
  };
  add(employers_.Get(), "3");
  add(projects_.Get(), "4");
  add(platforms_.Get(), "C");
  rtl::UpdateScope update(*vtMain);
  vtMain->Clear();
  for (size_t i = 0; i < rows_.size(); ++i) vtMain->AddChild(nullptr);
}

std::string TfrmQrdw::CellText(size_t row, int column) const {
  // The grid may still ask for a row while rows_ is already empty, as between the two clearing
  // steps of LoadRegistrations.
  if (row >= rows_.size()) return "";
  const TRow& line = rows_[row];
  auto service = common::GetIKjywrService();
  std::string text;
  switch (column) {
    case 0: return std::to_string(row + 1);
    case 1: return nsrsbh_;
    case 2: return name_;
    case 3: return line.registration != nullptr ? line.registration->GetZgswjgMc() : "";
    case 4: return line.registration != nullptr ? line.registration->GetZgswksMc() : "";
    case 5:
      // The service writes the name into text, which stays empty for a row without a registration.
      if (line.registration != nullptr) service->getNsrztmc(line.registration->GetJfrztDm(), text);
      return text;
    case 6: service->getJfrlxmc(line.payerType, text); return text;
    default: return "";
  }
}

void TfrmQrdw::Next() {
  if (busy_) return;
  rtl::ScopedFlag busy(busy_);
  // The list is only shown: the identity check follows also when it failed to load or is empty.
  if (!Links().chooseIdentityPage(djxh_, nsrsbh_, *container_)) return;
  // Reached only when the chooser reports a shown page; otherwise this page stays open for another
  // try.
  Hide();
  Close();
}

void TfrmQrdw::btnGldjClick(vcl::TObject*) {
  int unitType = kEmployerUnit;
  // A cancelled dialog changes nothing. After a choice, the contractor unit opens its own page and
  // any other value the employer page.
  if (!ShowSelectDwlx(unitType)) return;
  container_->ShowPage(unitType == kContractorUnit ? "ostrane_cjdwcbjfxxgl" : "ostrane_yrdwcbjfxxgl");
  Hide();
  Close();
}

void TfrmQrdw::DoPrev() {
  container_->ShowPage(kAddCompanyPage);
  Hide();
  Close();
}

}  // namespace ostrane
