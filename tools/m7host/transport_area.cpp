#include "transport_area.h"

#include "common/intf/net_comm_intf.h"
#include "plugin_service.h"

namespace m7host {

bool SwitchTransportArea(host::HostApplication& application) {
  rtl::ComPtr<common::INetCommIntf> comm = PluginService<common::INetCommIntf>(application.Runtime().Library());
  return comm != nullptr && comm->SwitchArea(application.Config().areaCode);
}

}  // namespace m7host
