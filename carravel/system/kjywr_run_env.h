#pragma once
// The run-environment report's pieces that come from the machine: the installation state of the
// edition and the public address.

#include <functional>
#include <string>

namespace carravel {

// "00" when the edition's "AppPath" under the current user names an existing folder, else "01".
std::string RunEnvCode();

// How the public IP-lookup pages are fetched; by default the transport's platform client (tests set
// their own). Pages not configured in the settings are never asked.
using RunEnvPageFetcher = std::function<std::string(const std::string& url)>;
void SetRunEnvPageFetcher(RunEnvPageFetcher fetcher);
std::string RunEnvPublicIp();

}  // namespace carravel
