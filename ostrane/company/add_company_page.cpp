/*
 * Turns a typed taxpayer id into one chosen company and hands it on. Next checks the text and
 * picks a branch: application codes other than M7 look at association records alone, while M7 goes
 * through the tax registrations, with the enter link deciding how. StoreChoice puts the company
 * into the container's data before the identity check or the next flow page reads it. A serial
 * number in autoDjxh_ lets a posted window message run the step and choose without asking, and
 * handedOn_ stops a second run once the company has been passed on or the flow has ended.
 */
#include "ostrane/company/add_company_page.h"

#include "common/kjywr_entity_json.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "forms/frmAddCompany_bind.h"
#include "ostrane/core/config_util.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/platform_codes.h"
#include "ostrane/company/company_login_action.h"
#include "ostrane/company/enter_link_option.h"
#include "ostrane/company/select_company_dialog.h"
#include "ostrane/company/select_company_dw_dialog.h"
#include "ostrane/company/select_dwlx_dialog.h"
#include "ostrane/core/association_links.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/company/start_param.h"
#include "ostrane/core/typed_nsrsbh.h"
#include "common/wait_hint.h"
#include "ostrane/core/prompt_edit.h"
#include "common/stored_companies.h"
#include "rtl/base64.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace ostrane {

namespace {

constexpr char kChoiceHint[] = "您输入的纳税人识别号对应多家单位，请选择本次需要办理社保业务的单位";
constexpr char kNoCompany[] = "没有该企业的信息";
constexpr char kNoRegistration[] = "未查询到纳税人登记信息，如需使用客户端，请前往大厅办理单位税务登记";
constexpr char kAlreadyStoredText[] = "纳税人已经存在。";
constexpr char kNotAmongRecords[] = "当前企业暂无参保关联登记信息！暂无法登录！";

bool IsStored(const std::string& djxh) { return GetIKjywrService()->existsData(djxh); }

// The association records of the taxpayer id (no serial number) or of one registration.
bool QueryAssociations(const std::string& djxh, const std::string& nsrsbh, common::TKjywrEntityList& records,
                       std::string& error) {
  return GetIKjywrService()->queryDataV2(djxh, nsrsbh, records, error, true);
}

// Keeps the order of the records, so the callers' front() is the first match; no match gives an
// empty list.
common::TKjywrEntityList WithDjxh(const common::TKjywrEntityList& records, const std::string& djxh) {
  common::TKjywrEntityList kept;
  for (const common::TKjywrEntity& record : records) {
    if (record.DJXH == djxh) kept.push_back(record);
  }
  return kept;
}

// M8 hides the link and codes other than M7 and M8 show it. M7 shows it only when the parameter is
// exactly "Y" and the path query succeeds; folder merely receives the path and is not used.
bool SelectDkdjShown() {
  const std::string code = AppCode();
  if (rtl::SameText(code, "M8")) return false;
  if (!rtl::SameText(code, "M7")) return true;
  std::string enabled, folder;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_SELECT_DKDJDW", "", enabled);
  return enabled == "Y" && GetIKjywrService()->GetDKDPath(folder);
}

}  // namespace

TfrmAddCompany::TfrmAddCompany(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmAddCompany(*this);
}

const vcl::TComponentClass& TfrmAddCompany::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmAddCompany>("TfrmAddCompany", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmAddCompany::Prepare() {
  // A serial number left from an earlier visit would otherwise make the next message choose by
  // itself.
  autoDjxh_.clear();
  const bool dkdj = SelectDkdjShown();
  lblGetDKDJData->SetVisible(dkdj);
  imgHint->SetVisible(dkdj);
  info_.Caption = rtl::SameText(AppCode(), "M7") ? "添加单位" : "添加代收单位";
  if (const std::string nsrsbh = FlowValue("nsrsbh"); !nsrsbh.empty()) SetBothEdits(nsrsbh);
  // Runs after the plain "nsrsbh" value, so the automatic id wins when the flow carries both.
  if (const std::string automatic = FlowValue("nsrsbh_auto"); !automatic.empty()) {
    SetBothEdits(automatic);
    autoDjxh_ = FlowValue("auto_sel_djxh");
    // Posted rather than called, so that Prepare has finished before WndProc starts the step.
    win::PostMessage(Handle(), kAutoNextMessage, 1, 1);
  }
}

void TfrmAddCompany::FormShow(vcl::TObject*) {
  // The message waits in the queue, so the start parameter below is in the edits before it is
  // handled. With autoDjxh_ empty it has no effect.
  win::PostMessage(Handle(), kAutoNextMessage, 1, 1);
  if (const std::string nsrsbh = GetStartParam("nsrsbh"); !nsrsbh.empty()) SetBothEdits(nsrsbh);
  if (edtNsrsbh->CanFocus()) edtNsrsbh->SetFocus();
}

void TfrmAddCompany::WndProc(vcl::TMessage& message) {
  if (message.Msg == kAutoNextMessage) {
    if (!autoDjxh_.empty()) DoNext();
    return;
  }
  TFlowPage::WndProc(message);
}

void TfrmAddCompany::edtNsrsbhEnter(vcl::TObject*) { EnterPromptEdit(*edtNsrsbh, kNsrsbhPrompt); }

void TfrmAddCompany::edtNsrsbhExit(vcl::TObject*) { LeavePromptEdit(*edtNsrsbh, kNsrsbhPrompt); }

void TfrmAddCompany::edtNsrsbhKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_RETURN) DoNext();
}

void TfrmAddCompany::SetBothEdits(const std::string& nsrsbh) {
  edtNsrsbh->SetText(nsrsbh);
  edtNsrsbh->Font().SetColor(3355443);
  edtReNsrsbh->SetText(nsrsbh);
}

void TfrmAddCompany::FocusNsrsbh() {
  if (edtNsrsbh->CanFocus()) edtNsrsbh->SetFocus();
}

void TfrmAddCompany::Next() {
  if (handedOn_) return;
  const std::string typed = edtNsrsbh->Text();
  // The second edit simply follows the first here, so the two cannot differ when the step runs.
  edtReNsrsbh->SetText(typed);
  if (const std::string error = TypedNsrsbhError(typed); !error.empty()) {
    common::Inform(error);
    FocusNsrsbh();
    return;
  }
  // The check above sees the text as typed; the branches get it without the surrounding blanks.
  const std::string nsrsbh = rtl::Trim(typed);
  if (!rtl::SameText(AppCode(), "M7")) {
    AgentBranch(nsrsbh);
  } else if (EnterLinkOn()) {
    AssociationBranch(nsrsbh);
  } else {
    RegistrationBranch(nsrsbh);
  }
}

void TfrmAddCompany::AgentBranch(const std::string& nsrsbh) {
  common::TKjywrEntityList records;
  std::string error;
  common::TWaitHint hint;
  const bool queried = QueryAssociations("", nsrsbh, records, error);
  // The hint has to go before any message or dialog below appears.
  hint.Hide();
  if (!queried) return common::Inform(error);
  if (records.empty()) return common::Inform(kNoCompany);
  int chosen = 0;
  bool associate = false;
  // A single record skips the dialog and leaves chosen at 0, which picks that record.
  if (records.size() > 1 && !ShowSelectCompany(records, chosen, kChoiceHint, "", associate, nsrsbh, false)) return;
  HandToIdentityCheck(records[static_cast<size_t>(chosen)]);
}

void TfrmAddCompany::RegistrationBranch(const std::string& nsrsbh) {
  common::TKjywrEntityList registrations;
  std::string error;
  common::TWaitHint hint;
  const bool queried = GetIKjywrService()->queryNsrxx(nsrsbh, registrations, error);
  hint.Hide();
  if (!queried) return common::Inform(error);
  if (registrations.empty()) return common::Inform(kNoRegistration);
  common::TKjywrEntity registration = registrations.front();
  if (registrations.size() > 1) {
    if (!ShowSelectCompanyDw(registrations, registration)) return;
    common::LogError(rtl::Format("选择注册单位：登记序号=%s，税务机关=%s", {registration.DJXH, registration.ZGSWJG}));
  }
  common::TKjywrEntityList records;
  common::TWaitHint again;
  // An error holding 620001 counts as "no association records yet" and goes on to the new
  // registration below; other errors end the step.
  if (!QueryAssociations(registration.DJXH, nsrsbh, records, error) && error.find("620001") == std::string::npos) {
    again.Hide();
    return common::Inform(error);
  }
  again.Hide();
  const common::TKjywrEntityList kept = WithDjxh(records, registration.DJXH);
  if (!kept.empty()) {
    // Both are stored, the registration last: "djxh", "nsrsbh" and "nsrmc" end up with its values,
    // while "item" and "itemex" keep one company each.
    StoreChoice(&kept.front(), &registration);
    return MoveOn("ostrane_qrdw");
  }
  StoreChoice(nullptr, &registration);
  // Must follow StoreChoice, which sets "sfgl" to "1".
  container_->GetDataVO()->SetString("sfgl", "0");
  int unitType = kEmployerUnit;
  // Leaving this dialog keeps the page open. handedOn_ is still false, so another run can
  // overwrite the data stored above.
  if (!ShowSelectDwlx(unitType)) return;
  MoveOn(unitType == kContractorUnit ? "ostrane_cjdwcbjfxxgl" : "ostrane_yrdwcbjfxxgl");
}

void TfrmAddCompany::AssociationBranch(const std::string& nsrsbh) {
  common::TWaitHint hint;
  common::TKjywrEntityList records;
  std::string error;
  // With a serial number already set the registrations are not queried; TakeAssociationRecords
  // picks the matching record.
  if (!autoDjxh_.empty()) {
    if (!QueryAssociations("", nsrsbh, records, error)) {
      hint.Hide();
      return common::Inform(error);
    }
    hint.Hide();
    return TakeAssociationRecords(records);
  }
  common::TKjywrEntityList registrations;
  const bool queried = GetIKjywrService()->queryNsrxx(nsrsbh, registrations, error);
  hint.Hide();  // what follows tells or asks the user, or shows its own hint
  if (!queried) return common::Inform("纳税人信息查询失败，失败原因[" + error + "]");
  if (registrations.empty()) return common::Inform(std::string(kNoRegistration) + "。");
  if (registrations.size() == 1) {
    // The other two results need nothing more here, because CheckAssociation has already told or
    // asked the user.
    const int result = CheckAssociation(&registrations.front(), nsrsbh, records);
    if (result == kAssociateNow) AssociateNow(registrations.front());
    if (result == kAssociationFound) TakeAssociationRecords(records);
    return;
  }
  // Remembers the registration whose association did not go through, so that the list opens again
  // with it preselected.
  std::string preselect;
  for (;;) {
    // A fresh copy for each round, because the dialog may replace the list: without associate it
    // holds association records afterwards. For the same reason chosen is applied to the untouched
    // registrations below.
    common::TKjywrEntityList shown = registrations;
    int chosen = -1;
    bool associate = false;
    if (!ShowSelectCompany(shown, chosen, kChoiceHint, preselect, associate, nsrsbh, true)) return;
    if (!associate) return TakeAssociationRecords(shown);
    const common::TKjywrEntity& registration = registrations[static_cast<size_t>(chosen)];
    preselect = registration.DJXH;
    if (AssociateNow(registration)) return;
  }
}

void TfrmAddCompany::TakeAssociationRecords(const common::TKjywrEntityList& records) {
  if (records.empty()) return common::Inform(kNoCompany);
  // An automatic choice does not fall back to asking: when no record has the serial number, the
  // flow ends.
  if (!autoDjxh_.empty()) {
    const common::TKjywrEntityList picked = WithDjxh(records, autoDjxh_);
    if (picked.empty()) {
      common::Inform(kNotAmongRecords);
      return FinishFlow();
    }
    return HandToIdentityCheck(picked.front());
  }
  if (records.size() == 1) return HandToIdentityCheck(records.front());
  common::TKjywrEntityList shown = records;
  int chosen = 0;
  bool associate = false;
  if (!ShowSelectCompany(shown, chosen, kChoiceHint, "", associate, rtl::Trim(edtNsrsbh->Text()), false)) return;
  HandToIdentityCheck(shown[static_cast<size_t>(chosen)]);
}

// Asks for the records of the whole taxpayer id and filters them by the registration's serial
// number. found is set only once the query has succeeded or reported no records; the earlier
// returns leave it as the caller passed it.
int TfrmAddCompany::CheckAssociation(const common::TKjywrEntity* registration, const std::string& nsrsbh,
                                     common::TKjywrEntityList& found) {
  if (registration == nullptr) {
    common::LogError("[TfrmAddCompany.CheckAssociation] no company list was obtained");
    return kAlreadyStored;
  }
  if (IsStored(registration->DJXH)) {
    common::Inform(kAlreadyStoredText);
    return kAlreadyStored;
  }
  common::TKjywrEntityList records;
  std::string error;
  common::TWaitHint hint("请稍候.");
  const bool queried = QueryAssociations("", nsrsbh, records, error);
  hint.Hide();
  // These two codes mean that the taxpayer has no records, which leads to the question below and
  // not to an error message.
  const bool noRecords = error.find("[620001]") != std::string::npos || error.find("[20001]") != std::string::npos;
  if (!queried && !noRecords) {
    common::Inform(error);
    return kAlreadyStored;
  }
  found = WithDjxh(records, registration->DJXH);
  if (!found.empty()) return kAssociationFound;
  const int button = GetIPlatformManager()->AskWithButtons(
      "提示信息", "纳税人：" + registration->KJYWRMC + " 暂未进行关联登记，请先进行关联登记。", "去关联;取消;");
  // Button 1 is the first in the list, "去关联"; any other answer counts as declining.
  return button == 1 ? kAssociateNow : kNotAssociated;
}

bool TfrmAddCompany::AssociateNow(const common::TKjywrEntity& registration) {
  // On failure the container is shown again and false lets the selection loop go on.
  if (!Links().associationLinks->ShowAssociationRegistration(registration, 0)) {
    container_->ShowContainer();
    return false;
  }
  // The flow is ended before the manager opens, and no member of the page is used afterwards.
  FinishFlow();
  TCompanyLoginAction().ShowAssociationManager();
  return true;
}

void TfrmAddCompany::HandToIdentityCheck(const common::TKjywrEntity& record) {
  // Checked before StoreChoice, so a company that is stored already leaves the flow's data and the
  // user configuration alone.
  if (IsStored(record.DJXH)) return common::Inform(kAlreadyStoredText);
  StoreChoice(&record, nullptr);
  // A choice that failed (its message shown) keeps the page for another try.
  if (!Links().chooseIdentityPage(record.DJXH, record.KJYWRBM, *container_)) return;
  // Set only after the identity page took the company, and before Close, so that a message still
  // in the queue finds the guard in place.
  handedOn_ = true;
  Close();
}

// Either pointer may be null. The login company name and the plain keys come from whichever
// company is stored last.
void TfrmAddCompany::StoreChoice(const common::TKjywrEntity* record, const common::TKjywrEntity* registration) {
  common::IDataVO& data = *container_->GetDataVO();
  auto store = [&data](const common::TKjywrEntity& company, const char* itemKey) {
    data.SetString("djxh", company.DJXH);
    data.SetString("nsrsbh", company.KJYWRBM);
    data.SetString("nsrmc", company.KJYWRMC);
    data.SetString(itemKey, rtl::Base64Encode(common::KjywrEntityToJson(company).dump()));
    SetLoginCompanyName(company.KJYWRMC);
  };
  if (record != nullptr) {
    // Only the association record's GLQR is kept, under its serial number in section "glqr"; a
    // registration alone writes no configuration.
    TConfigUtil::SetUserConfigParam("glqr", record->DJXH, record->GLQR);
    store(*record, "item");
  }
  if (registration != nullptr) store(*registration, "itemex");
  data.SetString("sfgl", "1");
}

void TfrmAddCompany::MoveOn(const std::string& pageId) {
  handedOn_ = true;
  MoveTo(pageId);
}

void TfrmAddCompany::FinishFlow() {
  handedOn_ = true;
  container_->Finish();
}

void TfrmAddCompany::lblGetDKDJDataClick(vcl::TObject*) {
  common::TKjywrEntityList units;
  if (!GetIKjywrService()->getDKDJData(units) || units.empty()) return common::Inform("未找到已有单位");
  int chosen = 0;
  bool associate = false;
  if (!ShowSelectCompany(units, chosen, "请在代扣代缴客户端已添加的单位中，选择本次需要办理社保业务的单位", "", associate,
                         rtl::Trim(edtNsrsbh->Text()), false)) {
    return;
  }
  // Only fills in the id; the user still has to start the next step.
  SetBothEdits(units[static_cast<size_t>(chosen)].KJYWRBM);
}

}  // namespace ostrane
