#pragma once
// The host's calls of the portal plug-in around the sub-application: InitSubApp and CompanySwitchedNotify
// once a company is current, FreeDLLProc when the host ends after a start. Nothing when no loaded plug-in
// exports them.

#include <functional>
#include <string>

#include "host/host_application.h"

namespace m7host {

class PortalLifecycle {
public:
  using Say = std::function<void(const std::string&)>;

  PortalLifecycle(host::HostApplication& application, Say say);

  bool Loaded() const;
  // InitSubApp; its answer is said.
  void Start();
  // CompanySwitchedNotify, once per company made current.
  void CompanyCurrent();
  // FreeDLLProc, as the host ends (or a script logs out), when the sub-application was started and not
  // yet freed.
  void Finish();

private:
  using LifecycleProc = bool (*)(intptr_t, intptr_t);
  bool Call(const char* name);

  host::HostApplication& application_;
  Say say_;
  bool started_ = false;
};

}  // namespace m7host
