#include "common/view_class_registry.h"

#include <exception>
#include <vector>

#include "common/log.h"
#include "common/service_accessors.h"
#include "win/binary_name.h"
#include "win/path.h"

namespace common {

namespace {

constexpr int kNotKnown = 100;
constexpr int kHarnwick = -1;
constexpr int kOtherProgram = 0;
int toolFlag = kNotKnown;

struct PendingView {
  const rtl::ClassRef* cls;
  std::string viewId;
};

// Held by value, so that it goes with the plug-in when the host unloads it.
std::vector<PendingView>& Pending() {
  static std::vector<PendingView> pending;
  return pending;
}

std::vector<std::string>& Registered() {
  static std::vector<std::string> ids;
  return ids;
}

// Files the waiting registrations; they keep waiting while the repository cannot be had. Runs when the
// plug-in loads, so nothing may escape.
void FlushPending() {
  if (Pending().empty()) return;
  try {
    rtl::ComPtr<IClassRepositoryService> repository = GetIClassRepositoryService();
    // In the order registered: the first class filed under an id stays.
    while (!Pending().empty()) {
      PendingView view = Pending().front();
      Pending().erase(Pending().begin());
      repository->RegisterClassByName(view.cls, view.viewId);
    }
  } catch (const std::exception& error) {
    LogError(std::string("[RegisterViewClass]") + error.what());
  }
}

}  // namespace

bool IsHarnwickProgram(const std::string& programPath) {
  return win::IsProgramName(win::ExtractFileName(programPath), "Harnwick.exe");
}

bool IsHarnwickProcess() {
  if (toolFlag == kNotKnown) toolFlag = IsHarnwickProgram(win::RunningProgramPath()) ? kHarnwick : kOtherProgram;
  return toolFlag == kHarnwick;
}

void RegisterViewClass(const rtl::ClassRef* cls, const std::string& id) {
  if (IsHarnwickProcess()) return;
  Registered().push_back(id);
  Pending().push_back({cls, id});
  FlushPending();
}

const rtl::ClassRef* FindViewClass(const std::string& id) {
  if (IsHarnwickProcess()) return nullptr;
  FlushPending();
  return GetIClassRepositoryService()->FindClassByName(id);
}

const std::vector<std::string>& RegisteredViewIds() { return Registered(); }

}  // namespace common
