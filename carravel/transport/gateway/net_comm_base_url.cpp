/*
 * Derives the bracketed variant of an address by plain string search and keeps one flag, shared by
 * the whole process, that says which variant is in use. BaseUrlInUse reads the flag at each call,
 * so an address fetched before a flip is stale and must be asked for again.
 */
#include "carravel/transport/gateway/net_comm_base_url.h"

#include <atomic>
#include <mutex>

namespace carravel {

namespace {

// Written under the lock, read without it.
std::atomic<bool> bracketedSelected{true};
std::mutex selectorLock;

}  // namespace

std::string BracketedBaseUrl(const std::string& baseUrl) {
  const size_t schemeEnd = baseUrl.find("://");
  const size_t restStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
  const std::string scheme = baseUrl.substr(0, restStart);
  const std::string rest = baseUrl.substr(restStart);
  const size_t colon = rest.find(':');
  if (colon != std::string::npos) return scheme + "[" + rest.substr(0, colon) + "]" + rest.substr(colon);
  const size_t slash = rest.find('/');
  const size_t hostEnd = slash == std::string::npos ? rest.size() : slash;
  return scheme + "[" + rest.substr(0, hostEnd) + "]" + rest.substr(hostEnd);
}

bool BracketedBaseUrlSelected() { return bracketedSelected.load(); }

void FlipBaseUrlForm() {
  std::lock_guard lock(selectorLock);
  // The lock joins the load and the store: two flips at once then cancel out instead of both
  // writing the same value.
  bracketedSelected.store(!bracketedSelected.load());
}

std::string BaseUrlInUse(const std::string& plain, const std::string& bracketed) {
  return BracketedBaseUrlSelected() ? bracketed : plain;
}

}  // namespace carravel
