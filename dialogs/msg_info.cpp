/*
 * Displays a notice as a web page in a modal window. showMsgInfo has NoticePage decode the
 * content, writes the result to a temporary file, points the browser control at it and deletes the
 * file afterwards. Once the page has loaded, wb1DocumentComplete takes off its border and makes
 * its background white. A layout function given to the constructor replaces the inherited layout
 * loading.
 */
#include "dialogs/msg_info.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/form_shadow.h"
#include "forms/frmMsgInfo_bind.h"
#include "rtl/atomic_file.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "vcl/kernel/application.h"
#include "vcl/controls/label.h"
#include "win/path.h"

namespace dialogs {

void TfrmMsgInfo::LoadLayout() {
  if (loadLayout_ != nullptr) {
    loadLayout_(*this);
  } else {
    Tfrm_CustomDlgNew::LoadLayout();
  }
}

TfrmMsgInfo::TfrmMsgInfo(vcl::TComponent* owner, LayoutFunction loadLayout)
    : Tfrm_CustomDlgNew(owner), loadLayout_(loadLayout) {
  forms::BindfrmMsgInfo(*this);
}

const vcl::TComponentClass& TfrmMsgInfo::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmMsgInfo>("TfrmMsgInfo", &Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmMsgInfo::FormShow(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormShow(sender);
  // Follows the inherited step, so that the shadow ends up hidden even if that step shows it.
  if (Shadow() != nullptr) Shadow()->SetShadowVisible(false);
}

void TfrmMsgInfo::wb1DocumentComplete(vcl::TObject*) {
  try {
    if (vcl::TWebDocument* document = wb1->Document()) {
      document->Body().Style().SetBorder("none");
      document->Body().Style().SetBackgroundColor("#FFFFFF");
    }
  } catch (const std::exception&) {
    // The page shows as it came.
  }
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  // Leads from 0x80 to 0xC1 give 0: they are continuation bytes or would encode ASCII in two
  // bytes. Leads above 0xF4 get 3 here and are turned down by the next test.
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  // The size test also keeps the reads below inside the text when a sequence is cut off at its
  // end.
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  unsigned char second = byte(i + 1);
  // After E0 and F0 these second bytes would be overlong forms, after ED surrogates, and after F4
  // code points above U+10FFFF. ED A0 80, for example, would be U+D800 and gives 0.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

// Each byte that starts no well-formed sequence becomes U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Steps over one byte only, so that good text after a bad byte survives: C3 41 becomes
      // U+FFFD followed by "A".
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

// The notice's page as UTF-8; what cannot be read is logged and left out or replaced.
std::string NoticePage(const std::string& content) {
  if (content.empty()) return {};
  // A failed decode and an empty result are treated alike: both are logged and give an empty page.
  std::string page = rtl::Base64Decode(content).value_or("");
  if (page.empty()) {
    common::LogError("[showMsgInfo]通知内容不是Base64文本");
    return {};
  }
  if (!rtl::IsValidUtf8(page)) {
    common::LogError("[showMsgInfo]通知内容不是UTF-8文本");
    page = ReplaceInvalidUtf8(page);
  }
  return page;
}

}  // namespace

void showMsgInfo(const common::TTzggEntity& notice, LayoutFunction loadLayout) {
  common::LogTrace trace("showMsgInfo");
  std::string file;
  try {
    common::GetIBaseFuncs()->NewTempFileName(".html", file);
    rtl::WriteFileAtomically(file, NoticePage(notice.nr), rtl::kPrivateFileMode);
    auto* window = vcl::Create<TfrmMsgInfo>(vcl::Application, loadLayout);
    window->lblSysTitle->SetCaption(notice.bt);
    try {
      window->wb1->Navigate(file);
    } catch (const std::exception&) {
      // An empty window still shows the title.
    }
    window->ShowModal();
  } catch (const std::exception& e) {
    common::LogError("[showMsgInfo]" + std::string(e.what()));
  }
  // Reached after a caught error too, so the file does not stay behind; an empty name means that
  // none was assigned. It has to wait for ShowModal to return, as the browser reads the file while
  // the window is open.
  if (!file.empty()) win::DeleteFile(file);
}

}  // namespace dialogs
