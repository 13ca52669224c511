/*
 * Shows an authorisation page in an embedded browser and reports whether the user accepted it.
 * ShowPage reads the HTML template, has the values filled in, writes the result to a temporary
 * file and sends the browser there; the destructor deletes the file. pageFile_ links these steps:
 * it names the file to show, to admit in navigation and to remove. SetAgreement must come before
 * the dialog is shown, because FormShow fills the page.
 */
#include "velquor/payment/sqxys_dialog.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSqxys_bind.h"
#include "rtl/encoding.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/web_browser.h"
#include "vcl/graphics/html_text.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/voucher_template.h"

namespace velquor {

namespace {

constexpr char kLicenceTemplate[] = "Templates\\license\\用人单位选择自动申报缴费方式授权协议书.html";
// A larger template is no authorisation page of ours: the browser stays empty.
constexpr std::uintmax_t kTemplateLimit = 1024 * 1024;
constexpr uint32_t kPageWait = 50;

// The template's text, or "" when it is missing, too large or not UTF-8.
std::string ReadTemplate(const std::string& path) {
  std::error_code error;
  // This overload reports a missing file through error instead of throwing, and the size is known
  // before anything is read into memory.
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kTemplateLimit) return "";
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return rtl::IsValidUtf8(text) ? text : "";
}

// ShowPage and the navigation check both build the address here; they are compared as exact text,
// so the form must stay the same for both.
std::string LicenceFileUrl(const std::string& path) { return "file://" + path; }

}  // namespace

std::string FillAuthorisationPage(const std::string& page, const std::string& companyName, const std::string& nsrsbh,
                                  const nlohmann::json& agreement) {
  const std::array<std::pair<std::string_view, std::string>, 5> values = {{
      {"companyname", companyName},
      {"nsrsbh", nsrsbh},
      {"sfxyh", rtl::JsonMemberText(agreement, "sfxyh")},
      {"bankname", rtl::JsonMemberText(agreement, "yhhbMc")},
      {"bankaccount", rtl::JsonMemberText(agreement, "jkzh")},
  }};
  std::string filled;
  size_t at = 0;
  // Tries the words at each position, otherwise copies one byte. With "sfxyh" set to 77, "No.
  // sfxyh" has four bytes copied and five skipped, giving "No. 77". A word is replaced wherever it
  // occurs, so the template can't use it for anything else.
  while (at < page.size()) {
    bool replaced = false;
    for (const auto& [word, value] : values) {
      if (page.compare(at, word.size(), word) != 0) continue;
      filled += vcl::EscapeHtml(value);
      at += word.size();
      replaced = true;
      break;
    }
    // Copying byte by byte keeps multi-byte UTF-8 characters whole, since the ASCII words can't
    // match inside one.
    if (!replaced) filled += page[at++];
  }
  return filled;
}

TfrmSqxys::TfrmSqxys(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSqxys(*this);
}

TfrmSqxys::~TfrmSqxys() { RemovePage(); }

const vcl::TComponentClass& TfrmSqxys::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSqxys>("TfrmSqxys", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmSqxys::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmSqxys::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Only the filled page is shown: links in it lead nowhere.
  wbAgreement->OnBeforeNavigate2 = [this](vcl::TObject*, const std::string& url, bool& cancel) {
    // In place before ShowPage navigates, so the first load passes the same test. While pageFile_
    // is empty, all navigation is cancelled.
    cancel = pageFile_.empty() || url != LicenceFileUrl(pageFile_);
  };
  ShowPage();
}

void TfrmSqxys::ShowPage() {
  const std::string page = ReadTemplate(VoucherTemplatePath(kLicenceTemplate));
  if (page.empty()) return;
  auto company = common::GetIKjywrInfo();
  const std::string filled = FillAuthorisationPage(page, company->GetKjywrmc(), company->GetKjywrbm(), agreement_);
  common::GetIBaseFuncs()->NewTempFileName(".html", pageFile_);
  {
    // The inner block closes the file, so the whole page is written out before the browser opens
    // it.
    std::ofstream file(pageFile_, std::ios::binary | std::ios::trunc);
    file << filled;
  }
  wbAgreement->Navigate(LicenceFileUrl(pageFile_));
  common::TCommonUtils::Delay(kPageWait);
}

void TfrmSqxys::RemovePage() {
  if (pageFile_.empty()) return;
  // Failure is ignored because the destructor runs this, and an exception leaving it would end the
  // program.
  std::error_code ignored;
  std::filesystem::remove(pageFile_, ignored);
  pageFile_.clear();
}

void TfrmSqxys::chkAgreeClick(vcl::TObject*) { btnOK->SetEnabled(chkAgree->Checked()); }
void TfrmSqxys::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TfrmSqxys::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowSqxys(const nlohmann::json& agreement) {
  auto* dialog = vcl::Create<TfrmSqxys>(nullptr);
  dialog->SetAgreement(agreement);
  const bool accepted = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return accepted;
}

}  // namespace velquor
