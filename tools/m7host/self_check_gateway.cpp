#include "self_check_gateway.h"

#include "common/intf/message_convert_service_intf.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/sys_differ_service_intf.h"
#include "plugin_service.h"

namespace m7host {

namespace {

// A business task of the task table whose code's text is asked for, and the text that stays when the
// gateway gives none.
constexpr char kAskingTask[] = "0144";
constexpr char kCode[] = "E100";
constexpr char kUntranslated[] = "m7host self-check";

}  // namespace

void CheckGatewayCodeText(host::HostApplication& application, const SelfCheckSay& say,
                          std::vector<std::string>& failures) {
  host::ServiceLibrary& library = application.Runtime().Library();
  rtl::ComPtr<common::ISysDifferService> differ = PluginService<common::ISysDifferService>(library);
  if (differ == nullptr) {
    say("task 0232 skipped: no plug-in gives the regional switches");
    return;
  }
  std::string baseHost;
  differ->GetDifferValue("base.host", "", baseHost);
  if (baseHost.empty()) {
    say("task 0232 skipped: no gateway (the regional option base.host is not set)");
    return;
  }
  rtl::ComPtr<common::INetCommIntf> comm = PluginService<common::INetCommIntf>(library);
  rtl::ComPtr<common::IMessageConvertService> messages = PluginService<common::IMessageConvertService>(library);
  if (comm == nullptr || messages == nullptr) {
    failures.push_back("no plug-in gives the communication object and the message-convert service");
    return;
  }
  // As a login does: the shared communication object takes the regional options of the host's area.
  if (!comm->SwitchArea(application.Config().areaCode)) {
    failures.push_back("the communication object cannot switch to the area " + application.Config().areaCode);
    return;
  }
  std::string sslMethod;
  differ->GetDifferValue("SSLMethod", "", sslMethod);
  const std::string road = sslMethod == "smTLSv1" ? "through the child" : "direct";
  std::string text;
  messages->GetJsMessage(kAskingTask, kCode, kUntranslated, text);
  if (text.empty() || text == kUntranslated) {
    failures.push_back("task 0232 (" + road + ") brought no text from the gateway at " + baseHost);
    return;
  }
  // The text is the gateway's wording for the code, often a refusal: it came back, as the check expects.
  say("task 0232 answered " + road + " by " + baseHost + " with its text for code " + kCode + ", as expected: " + text);
}

}  // namespace m7host
