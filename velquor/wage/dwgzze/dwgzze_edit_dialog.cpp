/*
 * Edits one unit-total-wage row held as JSON, either a new one or a copy of a given one. Prepare
 * must run before the dialog is shown, because it sets given_, which modify mode reads throughout,
 * and working_, which receives the input. On OK the input is checked, written to working_,
 * compared with given_ in modify mode and offered to the caller's check before the dialog closes.
 * ShowDwgzzeEdit runs the whole sequence and copies working_ out.
 */
#include "velquor/wage/dwgzze/dwgzze_edit_dialog.h"

#include <exception>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_DwgzzeEdit_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/dwgzze/dwgzze_accessor.h"
#include "velquor/wage/dwgzze/dwgzze_choices.h"
#include "velquor/wage/dwgzze/dwgzze_rows.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/numeric_key.h"

namespace velquor {

namespace {

constexpr char kAmountPrompt[] = "请输入";
constexpr int kAmountKeyLimit = 15, kUnitWageDecimals = 2;

// The first day of a "yyyy-mm" month; no date (the display text) for another text.
void ShowMonth(controls::TjwQuillonDateEdit& edit, const std::string& month) {
  // The length and the dash are tested before the parts are cut out. "2024-05" sets 1 May 2024,
  // while "2024-13" or an empty text clears the edit.
  int year = 0, monthNumber = 0;
  if (month.size() == 7 && month[4] == '-' && rtl::TryStrToInt(month.substr(0, 4), year) &&
      rtl::TryStrToInt(month.substr(5, 2), monthNumber) && monthNumber >= 1 && monthNumber <= 12) {
    edit.SetDate(rtl::EncodeDate(year, monthNumber, 1));
    // Set after the date, so that the edit ends up with the month text.
    edit.SetText(month);
  } else {
    edit.SetText("");
  }
}

}  // namespace

Tfrm_DwgzzeEdit::Tfrm_DwgzzeEdit(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::Bindfrm_DwgzzeEdit(*this);
}

const vcl::TComponentClass& Tfrm_DwgzzeEdit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_DwgzzeEdit>("Tfrm_DwgzzeEdit", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void Tfrm_DwgzzeEdit::LoadLayout() { LoadVelquorLayout(*this); }

void Tfrm_DwgzzeEdit::Prepare(const std::optional<nlohmann::json>& row, TotalWageSaveCheck check) {
  if (row) {
    // Two separate copies: GetData overwrites fields of working_, while given_ must keep the
    // original values for the comparison in btnOkClick. The caller's row is touched by neither.
    given_ = dwgzze::DeepCopy(*row);
    working_ = dwgzze::DeepCopy(*row);
  } else {
    given_.reset();
    working_ = nlohmann::json::object();
  }
  check_ = std::move(check);
}

void Tfrm_DwgzzeEdit::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  for (controls::TjwQuillonDateEdit* edit : {dtyxqq, dtyxqz}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  edtDwgzze->OnKeyPress = [this](vcl::TObject*, char32_t& key) {
    FilterNumericKey(*edtDwgzze, key, kAmountKeyLimit, false, kUnitWageDecimals);
  };
  SetData();
}

void Tfrm_DwgzzeEdit::SetData() {
  if (IsModify()) {
    SetCaption("修改");
    lblSysTitle->SetCaption("修改");
    const std::string code = rtl::JsonMemberText(*given_, "sbjbjgDm");
    FillCodeCombo(*cbbSbjbjg, {{code}, {AgencyName(code)}});
    FillCodeCombo(*cbbDwbh, {{rtl::JsonMemberText(*given_, "dwbh")}, {rtl::JsonMemberText(*given_, "dwbh")}});
    // Here each combo holds just the row's own value at index 0 and is locked, so agency and unit
    // cannot change. For a new row index 0 is the "请选择" entry, which is why CheckData asks for an
    // index above 0 only then.
    for (controls::TNuvComboBox* box : {cbbSbjbjg, cbbDwbh}) {
      box->SetItemIndex(0);
      box->SetEnabled(false);
    }
    edtDwgzze->SetText(rtl::JsonMemberText(*given_, "dwgzze"));
    ShowMonth(*dtyxqq, rtl::JsonMemberText(*given_, "yxqq"));
    ShowMonth(*dtyxqz, rtl::JsonMemberText(*given_, "yxqz"));
    return;
  }
  SetCaption("新增");
  lblSysTitle->SetCaption("新增");
  nlohmann::json units = nlohmann::json::array();
  rtl::ComPtr<host::IDwgzzeListManager> manager = GetIDwgzzeListManager();
  // Without a manager, or after a failed call, whatever units holds is replaced by an empty array.
  // The dialog still opens, but with no agency or unit to pick, CheckData will not let it save.
  if (!manager || !manager->GetUnitNumbers(units)) units = nlohmann::json::array();
  FillTotalWageUnitChoices(*cbbSbjbjg, *cbbDwbh, units);
  edtDwgzze->SetText("");
  edtDwgzze->SetCustomedHintText(kAmountPrompt);
  dtyxqq->SetText("");
  dtyxqz->SetText("");
}

bool Tfrm_DwgzzeEdit::CheckData() {
  try {
    // The tests form one chain, so the user sees a single warning at a time, in the order agency,
    // unit, amount, start, end, range.
    if (!IsModify() && cbbSbjbjg->ItemIndex() <= 0) {
      common::Warn("请选择社保经办机构。");
    } else if (!IsModify() && cbbDwbh->ItemIndex() <= 0) {
      common::Warn("请选择单位编号。");
    } else if (const std::string amount = rtl::Trim(edtDwgzze->Text()); amount.empty() || amount == kAmountPrompt) {
      // The prompt is also the edit's hint text, so finding it as the content counts as nothing
      // typed.
      common::Warn("请输入单位工资总额。");
    } else if (!DateEditHasValue(*dtyxqq)) {
      common::Warn("请选择有效期起。");
    } else if (!DateEditHasValue(*dtyxqz)) {
      common::Warn("请选择有效期止。");
    } else if (rtl::FormatDateTime("yyyymm", dtyxqq->Date()) > rtl::FormatDateTime("yyyymm", dtyxqz->Date())) {
      // The months are compared as "yyyymm" texts, so days play no part: 20 May to 1 May of the
      // same year passes, June to May does not.
      common::Warn("有效期止大于等于有效期起。");
    } else {
      return true;
    }
  } catch (const std::exception& e) {
    // An exception counts as a failed check: control falls through to the false below and nothing
    // is saved.
    common::LogError(std::string("[Tfrm_DwgzzeEdit.CheckData]") + e.what());
  }
  return false;
}

void Tfrm_DwgzzeEdit::GetData() {
  if (IsModify()) {
    // The identifying fields come from the given row, because dwgzzeId is read from no control and
    // the two combos are locked.
    for (const char* key : {"sbjbjgDm", "dwbh", "dwgzzeId"}) working_[key] = rtl::JsonMemberText(*given_, key);
  } else {
    working_["sbjbjgDm"] = ChoiceCode(*cbbSbjbjg);
    // The item's text is the unit number; the code behind it is only its hash. The index is above
    // 0 here because CheckData ran first.
    working_["dwbh"] = cbbDwbh->Items()[cbbDwbh->ItemIndex()];
  }
  working_["dwgzze"] = rtl::Trim(edtDwgzze->Text());
  working_["yxqq"] = rtl::FormatDateTime("yyyy-mm", dtyxqq->Date());
  working_["yxqz"] = rtl::FormatDateTime("yyyy-mm", dtyxqz->Date());
}

void Tfrm_DwgzzeEdit::btnOkClick(vcl::TObject*) {
  if (!CheckData()) return;
  GetData();
  if (IsModify()) {
    // The fields are compared as texts, so retyping "1000" as "1000.00" counts as a change.
    bool unchanged = true;
    for (const char* key : {"sbjbjgDm", "dwbh", "dwgzzeId", "dwgzze", "yxqq", "yxqz"}) {
      unchanged = unchanged && rtl::JsonMemberText(working_, key) == rtl::JsonMemberText(*given_, key);
    }
    if (unchanged) {
      // An unchanged row closes like a cancel: the caller's check is not run, no success message
      // appears, and ShowDwgzzeEdit returns false.
      SetModalResult(vcl::mrCancel);
      return;
    }
  }
  // The check is optional and sees the completed row. When it returns false the dialog stays open
  // with the input, so the user can try again.
  if (check_ && !check_(working_)) return;
  common::GetIUIService()->ShowInfo(IsModify() ? "保存成功！修改数据需要回到主页面提交申报。"
                                               : "保存成功！新增数据需要回到主页面提交申报。",
                                    0);
  SetModalResult(vcl::mrOk);
}

void Tfrm_DwgzzeEdit::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowDwgzzeEdit(nlohmann::json& row, const std::optional<nlohmann::json>& given, TotalWageSaveCheck check) {
  common::LogTrace trace("ShowDwgzzeEdit");
  Tfrm_DwgzzeEdit* dialog = nullptr;
  bool ok = false;
  try {
    dialog = vcl::Create<Tfrm_DwgzzeEdit>(nullptr);
    dialog->Prepare(given, std::move(check));
    ok = dialog->ShowModal() == vcl::mrOk;
    // Copied before Free, since the working row belongs to the dialog. This happens after a cancel
    // too, so row is overwritten either way and counts as a saved result only when the function
    // returns true.
    row = dwgzze::DeepCopy(dialog->WorkingRow());
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowDwgzzeEdit]") + e.what());
  }
  // Placed after the handler so that both paths free the dialog; the pointer is null when creating
  // it failed.
  if (dialog != nullptr) dialog->Free();
  return ok;
}

}  // namespace velquor
