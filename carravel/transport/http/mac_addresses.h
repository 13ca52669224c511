#pragma once
// The machine's network adapter addresses ("00-1A-2B-3C-4D-5E"), as the gateway's "mac" header and the
// run-environment report carry them.

#include <string>

namespace carravel {

// The addresses of the first source that knows any (network cards in the registry, workstation
// transports, NetBIOS, adapter information), sorted without regard to case and joined by the
// delimiter. When none knows any: the machine identifier "COMPGUID" of "Kavrin\Common\ZBCommon.ini" on
// the Windows drive, made (and kept) on the first call. Never empty.
std::string GetMacAddresses(char delimiter);

}  // namespace carravel
