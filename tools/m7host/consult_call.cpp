#include "consult_call.h"

#include "common/intf/kjywr_info_intf.h"
#include "host/plugin_protocol.h"
#include "host/ui_service.h"
#include "plugin_service.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/screen.h"

namespace m7host {

namespace {

constexpr const char* kExport = host::kShowZxzxWebExport;
constexpr char kBaseViewsPlugin[] = "libostrane.so";
constexpr char kWindowClass[] = "TFrmZxzxWeb";
constexpr char kWindowArea[] = "51";
constexpr char kPosition[] = "在线咨询";

}  // namespace

bool CallConsultation(host::HostApplication& application, const std::string& navigationId, std::string& why) {
  // The business views export a consultation entry of their own, without arguments.
  auto show =
      reinterpret_cast<host::ShowZxzxWebProc>(application.Runtime().Plugins().FindExportIn(kBaseViewsPlugin, kExport));
  if (show == nullptr) {
    why = std::string(kBaseViewsPlugin) + " is not loaded or does not export " + kExport;
    return false;
  }
  std::string name;
  std::string unitId;
  if (rtl::ComPtr<common::IKjywrInfo> company = PluginService<common::IKjywrInfo>(application.Runtime().Library())) {
    std::string area;
    application.Services().platform->GetAreaCode(area);
    name = company->GetKjywrmc();
    unitId = area == kWindowArea ? company->GetDjxh() : company->GetKjywrbm();
  }
  // Each refusal of the consultation (the browser run time not installed, no secure address) is a message
  // box: one shown during the call means it did not open.
  const size_t shownBefore = application.Services().ui->Journal().size();
  show(1, navigationId.c_str(), name.c_str(), unitId.c_str(), kPosition);
  vcl::Application->ProcessMessages();
  const std::vector<host::MessageRecord> shown = application.Services().ui->Journal();
  if (shown.size() == shownBefore) return true;
  why = "it showed";
  for (size_t i = shownBefore; i < shown.size(); ++i) why += " \"" + shown[i].text + "\"";
  return false;
}

vcl::TCustomForm* ShownConsultationWindow() {
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    vcl::TCustomForm* form = vcl::Screen->Forms(i);
    if (form->ClassName() == kWindowClass && form->Visible()) return form;
  }
  return nullptr;
}

}  // namespace m7host
