#pragma once
// The stand-in browser manager: one per process. It runs no browser engine: Init checks the configuration
// (a JSON object without "remote_debugging_port", which would open the browsers to any local program)
// and a framework folder word, browsers are CefBrowser objects, and asynchronous answers are recorded.

#include <mutex>
#include <vector>

#include "host/zolvane/zolvane_probe_intf.h"
#include "rtl/interfaced_object.h"

namespace zolvane {

class CefManager : public rtl::InterfacedObject<IMutiProcCefInf, ICefReplier, IZolvaneProbe> {
public:
  // The process's manager, made on first use and kept until the process ends.
  static CefManager& Instance();

  void Init(vcl::TApplication* application, const std::string& frameworkFolder, const std::string& config) override;
  bool IsReady() override;
  void Uninit() override;
  void CreateBrowser(vcl::TWinControl* parent, vcl::TComponent* owner, int32_t reserved1, int32_t reserved2,
                     TCefBrowserEvent handler, int32_t reserved3, rtl::ComPtr<rtl::IInterface>& browser) override;
  int32_t BrowserCount() override;
  void GetReplier(rtl::ComPtr<ICefReplier>& replier) override;
  void GetFrameworkFolder(std::string& folder) override;
  void GetConfig(std::string& config) override;
  void ExecuteScript(rtl::IInterface* browser, const std::string& script) override;
  bool IsStarted() override;
  void GetVersion(std::string& version) override;

  void Reply(int64_t browserId, int64_t requestId, const std::string& text) override;

  int32_t InitCount() override;
  int32_t UninitCount() override;
  std::vector<std::string> Replies() override;
  void ResetCounts() override;

private:
  CefManager() = default;

  std::mutex mutex_;
  bool started_ = false;
  bool ready_ = false;
  std::string frameworkFolder_;
  std::string config_;
  int32_t inits_ = 0;
  int32_t uninits_ = 0;
  int64_t nextBrowser_ = 0;
  std::vector<std::string> replies_;
};

// Whether a configuration text may start the manager.
bool BrowserConfigAllowed(const std::string& config);

}  // namespace zolvane
