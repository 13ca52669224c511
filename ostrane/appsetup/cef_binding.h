#pragma once
// The multi-process browser binding: the process's browser manager (Zolvane's "GetMutiProcCefInf",
// loaded from the host program's folder) started by the first window that needs a browser and shut down
// after its last user. Every successful initialisation counts a user; Uninit runs when the count falls
// back to 0. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "host/zolvane/mutiproc_cef_intf.h"

namespace ostrane {

// The manager of the process; null when "Zolvane.dll" or its export is missing. The library stays loaded.
rtl::ComPtr<zolvane::IMutiProcCefInf> LoadMutiProcCefInf();

class TCefUsers {
public:
  using TManagerSource = std::function<rtl::ComPtr<zolvane::IMutiProcCefInf>()>;

  explicit TCefUsers(TManagerSource source);

  // Init with the framework folder "Trevane" and the configuration; true (one more user, manager in intf)
  // when the manager then reports itself ready; else intf is cleared and nothing is counted.
  bool Init(const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& intf);
  // One user less; at the last one the manager's Uninit. Without users nothing happens.
  void UnInit();
  int32_t Count() const { return count_; }

  // The process's users (InnerInitSubApp, InnerUnInitSubApp).
  static TCefUsers& Process();

private:
  TManagerSource source_;
  int32_t count_ = 0;
};

// The plug-in's own way to its exports, bound by name from "Ostrane.dll" in its folder once per process;
// false (no interface) when the export was not found.
bool CallInnerInitSubApp(const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& intf);
void CallInnerUnInitSubApp();

}  // namespace ostrane
