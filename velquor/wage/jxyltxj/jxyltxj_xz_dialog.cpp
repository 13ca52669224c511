/*
 * Collects the data of one pension item in a modal dialog and submits it to the pension service.
 * ShowJxyltxjAdd creates the dialog, runs it and hands back the saved item. FormCreate wires the
 * edits, and FormShow fills the combos and empties the fields. The save button runs CheckInput and
 * then SaveItem, and the dialog closes with OK only if both succeed; otherwise it stays open with
 * the input intact. SaveItem relies on the combo selections that CheckInput has verified.
 */
#include "velquor/wage/jxyltxj/jxyltxj_xz_dialog.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/placeholder_util.h"
#include "forms/frmJxyltxj_xz_bind.h"
#include "host/company_service_intf.h"
#include "rtl/strings.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/choice_placeholder.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/pension_accessor.h"
#include "velquor/wage/pension_texts.h"
#include "velquor/wage/wage_amount_keys.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// Serves as placeholder and as refusal message; CheckInput also compares the edit's text with it
// to recognise an amount that was never entered.
constexpr char kEnterAmount[] = "请输入退休金金额";

// The checks of the validity months, in order; null when they pass. An empty last month is accepted.
const char* MonthRefusal(const std::string& from, const std::string& to) {
  if (from.empty()) return "请选择有效期起";
  if (!common::TCommonUtils::IsYearMonth(from)) return "有效期起格式不正确";
  if (to.empty()) return nullptr;
  // Comparing as strings works because year and zero-padded month sort chronologically: "2025-12"
  // is less than "2026-01" and is refused here. The order is tested before the format, so "202601"
  // gets past this line ('0' sorts after '-') and is refused by the next one.
  if (from > to) return "有效期止须大于等于有效期起";
  if (!common::TCommonUtils::IsYearMonth(to)) return "有效期止格式不正确";
  return nullptr;
}

}  // namespace

TfrmJxyltxj_xz::TfrmJxyltxj_xz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmJxyltxj_xz(*this);
}

const vcl::TComponentClass& TfrmJxyltxj_xz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmJxyltxj_xz>("TfrmJxyltxj_xz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmJxyltxj_xz::LoadLayout() { LoadVelquorLayout(*this); }

// The base class sets itself up first. The name and number edits get the same length limits and
// prompts as the view's query inputs.
void TfrmJxyltxj_xz::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  service_ = GetIjxyltxjIntf();
  edtXm->SetMaxLength(100);
  edtZjhm->SetMaxLength(30);
  edtXm->OnEnter = [this](vcl::TObject*) { controls::SwitchPlaceholder(edtXm, kEnterName); };
  edtXm->OnExit = [this](vcl::TObject*) { controls::SwitchPlaceholder(edtXm, kEnterName); };
  edtZjhm->OnEnter = [this](vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kEnterIdNumber); };
  edtZjhm->OnExit = [this](vcl::TObject*) { controls::SwitchPlaceholder(edtZjhm, kEnterIdNumber); };
  edtYltxj->OnEnter = [this](vcl::TObject* s) { edtYltxjEnter(s); };
  edtYltxj->OnExit = [this](vcl::TObject* s) { edtYltxjExit(s); };
  UseWageAmountKeys(*edtYltxj);
}

void TfrmJxyltxj_xz::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  FillCodeCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  cbbZjlx->SetItemIndex(cbbZjlx->Items().Count() > 0 ? 0 : -1);
  // The agencies of the company's registrations under its competent tax office.
  nlohmann::json codes;
  common::GetICompanyService()->GetAgencyCodes(common::GetIKjywrInfo()->GetZgswjg(), codes);
  // Both lists start with the "choose" entry, so names and codes share an index and the first real
  // agency is at 1.
  CodeNames agencies{{kChoosePlaceholder}, {kChoosePlaceholder}};
  for (const auto& code : codes) {
    // Entries that are not strings are skipped before either list grows, which keeps the two
    // aligned. If codes is null, the loop does not run and only the "choose" entry remains.
    if (!code.is_string()) continue;
    agencies.codes.push_back(code.get<std::string>());
    agencies.names.push_back(CodeName(common::GetDictSbjbjg, code.get<std::string>()));
  }
  FillCodeCombo(*cbbSbjbjg, agencies);
  // Starts with nothing selected; CheckInput treats -1 and the "choose" entry at 0 alike.
  cbbSbjbjg->SetItemIndex(-1);
  for (controls::TjwQuillonDateEdit* edit : {dtYxqq, dtYxqz}) {
    edit->SetText("");
    SetDateEditFont(*edit, "微软雅黑", 11, kTypedTextColor);
  }
  const std::initializer_list<std::pair<controls::TNuvEdit*, const char*>> placeholders = {
      {edtXm, kEnterName}, {edtZjhm, kEnterIdNumber}, {edtYltxj, kEnterAmount}};
  for (const auto& [edit, placeholder] : placeholders) {
    edit->SetText("");
    controls::SwitchPlaceholder(edit, placeholder);
  }
}

// The placeholder must go before the text is formatted, or the prompt itself would be taken as the
// amount.
void TfrmJxyltxj_xz::edtYltxjEnter(vcl::TObject*) {
  controls::SwitchPlaceholder(edtYltxj, kEnterAmount);
  edtYltxj->SetText(WageFieldEnteredText(edtYltxj->Text()));
}

// The reverse order of entering: the text is formatted first, so that input which is no number,
// such as "abc", becomes empty and the placeholder then returns. "3200.5" becomes "3200.50".
void TfrmJxyltxj_xz::edtYltxjExit(vcl::TObject*) {
  edtYltxj->SetText(WageFieldEnteredText(edtYltxj->Text()));
  controls::SwitchPlaceholder(edtYltxj, kEnterAmount);
}

// Each check runs only while refusal is still null, so the user sees one message at a time, for
// the first field that fails: person, agency, amount, then months.
bool TfrmJxyltxj_xz::CheckInput() {
  const char* refusal = PersonRefusal(edtXm->Text(), cbbZjlx->ItemIndex(), edtZjhm->Text());
  const std::string amount = rtl::Trim(edtYltxj->Text());
  if (refusal == nullptr && cbbSbjbjg->ItemIndex() <= 0) refusal = "请选择社保经办机构";
  if (refusal == nullptr && (amount.empty() || amount == kEnterAmount)) refusal = kEnterAmount;
  if (refusal == nullptr) refusal = MonthRefusal(dtYxqq->Text(), dtYxqz->Text());
  if (refusal == nullptr) return true;
  common::Inform(refusal);
  return false;
}

// Call only after CheckInput has passed, since both combo indexes are used unchecked to look up
// codes.
bool TfrmJxyltxj_xz::SaveItem() {
  rtl::ComPtr<host::Ijxyltxj_item> item;
  service_->NewItem(item);
  item->SetName(rtl::Trim(edtXm->Text()));
  item->SetIdTypeCode(cbbZjlx->RelateItems()[cbbZjlx->ItemIndex()]);
  item->SetIdNumber(rtl::Trim(edtZjhm->Text()));
  item->SetAgencyCode(cbbSbjbjg->RelateItems()[cbbSbjbjg->ItemIndex()]);
  item->SetAmount(rtl::Trim(edtYltxj->Text()));
  item->SetMonthFrom(dtYxqq->Text());
  item->SetMonthTo(dtYxqz->Text());
  // On failure saved_ is left unset and false keeps the dialog open, so the user can correct the
  // input and try again.
  if (!service_->Submit("1", item.Get(), HostProgressView().Get())) {
    common::Inform("保存失败：" + PensionServiceError(*service_));
    return false;
  }
  saved_ = item;
  common::Inform("保存成功");
  return true;
}

void TfrmJxyltxj_xz::btnSaveClick(vcl::TObject*) {
  if (CheckInput() && SaveItem()) SetModalResult(vcl::mrOk);
}

void TfrmJxyltxj_xz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// Writes to item only when the dialog closed with OK and holds a saved item; otherwise the
// caller's pointer is unchanged. A standard exception is logged and reported as false.
bool ShowJxyltxjAdd(rtl::ComPtr<host::Ijxyltxj_item>& item) {
  TfrmJxyltxj_xz* dialog = nullptr;
  bool ok = false;
  try {
    dialog = vcl::Create<TfrmJxyltxj_xz>(nullptr);
    ok = dialog->ShowModal() == vcl::mrOk && dialog->SavedItem();
    // Takes its own reference, so the item outlives the dialog freed below.
    if (ok) item = dialog->SavedItem();
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowJxyltxjAdd]") + e.what());
  }
  // Placed after the try block so that the dialog is freed on success, on cancel and after a
  // caught exception.
  if (dialog != nullptr) dialog->Free();
  return ok;
}

}  // namespace velquor
