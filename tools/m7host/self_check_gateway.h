#pragma once
// The self-check's gateway step: the base-services plug-in's message-convert service, made through the
// host's service library as a plug-in gets it, asks the gateway for a code's text (task "0232"), which
// travels through the shared communication object, switched to the host's area first as a login does (through the child when the regional option "SSLMethod" is
// "smTLSv1"). Run only when the regional option "base.host" names a gateway; skipped, and said so, when
// it does not or when no plug-in gives the services.

#include <functional>
#include <string>
#include <vector>

#include "host/host_application.h"

namespace m7host {

using SelfCheckSay = std::function<void(const std::string&)>;

// Adds a failure when the gateway's text did not come back; says what was asked and answered.
void CheckGatewayCodeText(host::HostApplication& application, const SelfCheckSay& say,
                          std::vector<std::string>& failures);

}  // namespace m7host
