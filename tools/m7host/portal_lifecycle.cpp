/*
 * Looks the plug-in's exports up by name at each call, so nothing here holds a pointer into it;
 * the one state kept is whether Start ran, which Finish needs.
 */
#include "portal_lifecycle.h"

namespace m7host {

PortalLifecycle::PortalLifecycle(host::HostApplication& application, Say say)
    : application_(application), say_(std::move(say)) {}

bool PortalLifecycle::Loaded() const {
  return application_.Runtime().Plugins().FindExport("InitSubApp") != nullptr;
}

bool PortalLifecycle::Call(const char* name) {
  auto proc = reinterpret_cast<LifecycleProc>(application_.Runtime().Plugins().FindExport(name));
  if (proc == nullptr) return false;
  const bool answer = proc(0, 0);
  say_(std::string(name) + (answer ? " True" : " False"));
  return answer;
}

void PortalLifecycle::Start() {
  Call("InitSubApp");
  // Set whatever InitSubApp answered, so Finish calls FreeDLLProc even after a False.
  started_ = true;
}

void PortalLifecycle::CompanyCurrent() { Call("CompanySwitchedNotify"); }

void PortalLifecycle::Finish() {
  if (started_) Call("FreeDLLProc");
  started_ = false;
}

}  // namespace m7host
