/*
 * Lets the user pick a card of undeclared items and an agreement to pay them with. Showing the
 * form posts a message that starts the first load: agreements are fetched, then the items are
 * grouped into cards. Selecting a card passes its tax office to the account list, which is
 * refilled with that office's usable agreements and in turn decides whether the declare button is
 * enabled. Each list entry carries a position in agreements_ as text, and ChosenAgreement turns
 * the selection back into that position.
 */
#include "velquor/payment/kjsbjf_dialog.h"

#include "common/common_utils.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmKjsbjf_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_box.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "common/wait_hint.h"
#include "velquor/widgets/frame_yclxx.h"
#include "velquor/payment/account_mask.h"
#include "velquor/core/payment_json.h"
#include "velquor/payment/quick_pay_groups.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

constexpr char kNoAgreementHint[] = "未查询有效的三方协议信息，请先签订三方协议后再进行社保费申报。";

std::string NewId() {
  std::string id;
  common::GetIBaseFuncs()->NewUniqueId(id);
  return id;
}

}  // namespace

TFrmKjsbjf::TFrmKjsbjf(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmKjsbjf(*this);
  // The wheel scrolls the card box wherever it is turned on the form. A delta of 120 moves the
  // position from 300 to 180, and handled stops further processing.
  OnMouseWheel = [this](vcl::TObject*, vcl::TShiftState, int delta, int, int, bool& handled) {
    scrlBox->VertScrollBar().SetPosition(scrlBox->VertScrollBar().Position() - delta);
    handled = true;
  };
}

const vcl::TComponentClass& TFrmKjsbjf::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmKjsbjf>("TFrmKjsbjf", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmKjsbjf::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmKjsbjf::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Posting instead of calling lets FormShow return before the slow load begins; WndProc picks the
  // message up from the queue.
  win::PostMessage(Handle(), kQuickPayFirstLoad, 0, 0);
}

void TFrmKjsbjf::FormDestroy(vcl::TObject* sender) {
  common::GetIHdsbMgr()->ReleaseWorkData();
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmKjsbjf::WndProc(vcl::TMessage& message) {
  if (message.Msg == kQuickPayFirstLoad) {
    FirstLoad();
    return;
  }
  dialogs::Tfrm_CustomedDlg::WndProc(message);
}

void TFrmKjsbjf::FirstLoad() {
  common::TCommonUtils::Delay(100);
  common::TWaitHint hint("正在初始化，请稍候");
  // The form takes no input while the load runs. Both the normal and the exception path enable it
  // again, since a form left disabled could not be used.
  SetEnabled(false);
  try {
    LoadAgreements();
    BuildCards();
  } catch (...) {
    SetEnabled(true);
    throw;
  }
  SetEnabled(true);
}

// There are three outcomes. A failed call leaves agreements_ as it was and offers the query link;
// a filled list hides the hint panel; an empty or non-array answer shows the hint to sign an
// agreement, with the link hidden.
void TFrmKjsbjf::LoadAgreements() {
  nlohmann::json agreements;
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  if (!common::GetIPaymentMgr()->LoadSfxyList(agreements, progress.Get(), 100)) {
    lblGetSfxy->SetVisible(true);
    pnlGetSfxy->SetVisible(true);
    return;
  }
  agreements_ = agreements.is_array() ? agreements : nlohmann::json::array();
  if (!agreements_.empty()) {
    pnlGetSfxy->SetVisible(false);
    return;
  }
  lblSfxyHint1->SetCaption(kNoAgreementHint);
  lblGetSfxy->SetVisible(false);
  pnlGetSfxy->SetVisible(true);
}

void TFrmKjsbjf::lblGetSfxyClick(vcl::TObject*) {
  common::TWaitHint hint("正在查询三方协议，请稍候");
  LoadAgreements();
}

void TFrmKjsbjf::BuildCards() {
  std::string kinds;
  common::GetISyspzxxIntf()->GetXtcs("TDRYGSBX_XZLXDM", "", kinds);
  cardData_ = items_ != nullptr ? BuildYclxxCards(*items_, kinds, NewId) : nlohmann::json::array();
  int top = 0;
  for (const auto& card : cardData_) {
    auto* frame = vcl::Create<TFrameYclxx>(this);
    // VCL component names must be unique within their owner and valid identifiers, so a fresh id
    // is used with its dashes removed and a prefix that starts with a letter.
    frame->SetName("ycl_" + rtl::StringReplace(NewId(), "-", "", rtl::ReplaceAll));
    frame->SetParent(scrlBox);
    frame->SetTop(top);  // below the cards before it, so that they stand in sorted order
    frame->SetAlign(vcl::alTop);
    top += frame->Height();
    std::vector<rtl::ComPtr<host::IRcsbMx>> items;
    // hdList holds positions in items_, so the list must keep its order between grouping and this
    // lookup.
    for (const auto& index : card["hdList"]) items.push_back(items_->GetItem(index.get<int32_t>()));
    frame->SetData(card, std::move(items));
    frame->OnSelect = [this](bool selected, const std::string& office, const std::string& id) {
      OnCardSelect(selected, office, id);
    };
    cards_.push_back(frame);
  }
  // No card has been chosen yet, so the account list starts empty and the button disabled.
  ClearAgreementChoice();
}

void TFrmKjsbjf::FreeCards() {
  // The frames are freed before their pointers are dropped; items_ stays, so cards can be built
  // from it again.
  for (auto* card : cards_) card->Free();
  cards_.clear();
  cardData_ = nlohmann::json::array();
}

void TFrmKjsbjf::ClearAgreementChoice() {
  cbbSfxy->Items().Clear();
  cbbSfxy->SetRelateItems(rtl::StringList());
  // Runs after the list is emptied, so ChosenAgreement gives -1 and the number label is hidden.
  UpdateAgreementNumber();
  btnSbjf->SetEnabled(false);
}

void TFrmKjsbjf::OnCardSelect(bool selected, const std::string& cardOffice, const std::string& id) {
  std::string office = cardOffice;
  if (selected) {
    // Keeps the choice to one card by deselecting those with another id.
    for (auto* card : cards_) card->DeselectUnless(id);
  } else {
    // After a deselection the office comes from the first item still selected. With none left it
    // stays empty, which clears the account list and disables the button.
    office.clear();
    for (int32_t i = 0; items_ != nullptr && i < items_->GetCount(); ++i) {
      rtl::ComPtr<host::IRcsbMx> item = items_->GetItem(i);
      if (!item->GetSelected()) continue;
      item->GetSwjgDm(office);
      break;
    }
  }
  const bool added = FillAgreementChoice(office);
  if (added || office.empty()) {
    pnlGetSfxy->SetVisible(false);
  } else if (!pnlGetSfxy->Visible()) {
    // A panel already visible keeps its text, so a message from LoadAgreements is not replaced by
    // this one.
    lblGetSfxy->SetVisible(false);
    lblSfxyHint1->SetCaption("未匹配到对应的缴费账号");
    pnlGetSfxy->SetVisible(true);
  }
  UpdateAgreementNumber();
  // With several matches the button is enabled while the placeholder is still selected, so
  // ChosenAgreement can be -1 at that point.
  btnSbjf->SetEnabled(added);
}

bool TFrmKjsbjf::FillAgreementChoice(const std::string& office) {
  cbbSfxy->Items().Clear();
  rtl::StringList related;
  if (!office.empty() && agreements_.is_array()) {
    for (size_t a = 0; a < agreements_.size(); ++a) {
      const auto& agreement = agreements_[a];
      // An agreement qualifies when its office matches, ignoring case, and its status code is
      // "02".
      if (!rtl::SameText(rtl::JsonMemberText(agreement, "skssswjgDm"), office) || rtl::JsonMemberText(agreement, "sfxyztDm") != "02") {
        continue;
      }
      cbbSfxy->Items().Add(AccountEntryText(rtl::JsonMemberText(agreement, "yhyywdMc"), rtl::JsonMemberText(agreement, "jkzh")));
      related.Add(std::to_string(a));
    }
  }
  // Several matches need a deliberate choice, a single one is preselected. Matches at positions 1
  // and 4 give the related texts "", "1", "4": entry 0 means nothing chosen and entry 2 means
  // agreement 4. Both lists get the extra entry so that their indexes stay aligned.
  if (related.Count() > 1) {
    cbbSfxy->Items().Insert(0, kChooseText);
    related.Insert(0, "");
  }
  cbbSfxy->SetRelateItems(related);
  if (related.Count() == 0) return false;
  cbbSfxy->SetItemIndex(0);
  AdjustComboDropWidth(*cbbSfxy);
  return true;
}

int TFrmKjsbjf::ChosenAgreement() const {
  const int index = cbbSfxy->ItemIndex();
  // Covers an empty list and no selection, where the combo's index has no related text.
  if (index < 0 || index >= cbbSfxy->RelateItems().Count()) return -1;
  const std::string& related = cbbSfxy->RelateItems()[index];
  return related.empty() ? -1 : std::stoi(related);
}

void TFrmKjsbjf::UpdateAgreementNumber() {
  const int agreement = ChosenAgreement();
  lblSfxyh->SetVisible(agreement >= 0);
  if (agreement >= 0) lblSfxyh->SetCaption("三方协议号：" + rtl::JsonMemberText(agreements_[agreement], "sfxyh"));
}

void TFrmKjsbjf::cbbSfxyChange(vcl::TObject*) { UpdateAgreementNumber(); }

void TFrmKjsbjf::pnl_BottomResize(vcl::TObject*) {
  btnSbjf->SetLeft((btnSbjf->Parent()->Width() - btnSbjf->Width()) / 2);
}

}  // namespace velquor
