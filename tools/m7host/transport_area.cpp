/*
 * Asks the communication plug-in to switch area, by default to the one in the host's
 * configuration; a missing plug-in and a refused switch both give false.
 */
#include "transport_area.h"

#include "common/intf/net_comm_intf.h"
#include "plugin_service.h"

namespace m7host {

bool SwitchTransportArea(host::HostApplication& application) {
  return SwitchTransportArea(application, application.Config().areaCode);
}

bool SwitchTransportArea(host::HostApplication& application, const std::string& areaCode) {
  rtl::ComPtr<common::INetCommIntf> comm = PluginService<common::INetCommIntf>(application.Runtime().Library());
  return comm != nullptr && comm->SwitchArea(areaCode);
}

}  // namespace m7host
