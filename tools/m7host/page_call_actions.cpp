// The script's page steps: the browser stand-in's test entries, reached by name as the base-views plug-in
// reaches the manager.
#include <cstdio>

#include "host/zolvane/page_call_entry.h"
#include "host_actions.h"
#include "rtl/exception.h"
#include "win/module.h"
#include "win/path.h"

namespace m7host {

namespace {

template <class Entry>
Entry BrowserEntry(const char* name) {
  // Module 0 stands for the running program, so the library is looked for in the executable's own
  // directory.
  const std::string library = win::ExtractFilePath(win::GetModuleFileName(0)) + "Zolvane.dll";
  const win::HMODULE module = win::LoadLibrary(library);
  // A library that does not load and a name it does not export end in the same exception.
  const Entry entry = module != 0 ? win::GetProcAddressAs<Entry>(module, name) : nullptr;
  if (entry == nullptr) throw rtl::Exception(std::string("the browser manager has no entry ") + name);
  return entry;
}

}  // namespace

void HostActions::PageCall(int32_t kind, const std::string& name, const std::vector<std::string>& arguments) {
  // Looked up on the first call and kept. If the lookup throws, the static stays uninitialised and
  // the next call tries again. The module is never freed here, so the pointer stays usable.
  static const auto dispatch = BrowserEntry<zolvane::TDispatchPageCall>(zolvane::kDispatchPageCallEntry);
  std::string answer;
  if (!dispatch(nullptr, kind, name, arguments, answer)) throw rtl::Exception("no page to call from");
  std::printf("page %d %s: %s\n", kind, name.c_str(), answer.c_str());
  std::fflush(stdout);
}

void HostActions::PageNavigate(const std::string& url, bool redirect) {
  static const auto dispatch = BrowserEntry<zolvane::TDispatchPageNavigation>(zolvane::kDispatchPageNavigationEntry);
  // Two separate outcomes: the returned value tells whether there was a page, this flag whether
  // the navigation went through. A cancelled one is printed, not thrown.
  bool navigated = false;
  if (!dispatch(nullptr, url, redirect, navigated)) throw rtl::Exception("no page to navigate");
  std::printf("%s %s: %s\n", redirect ? "redirect" : "navigate", url.c_str(),
              navigated ? "the page is there" : "cancelled, the page stays");
  std::fflush(stdout);
}

}  // namespace m7host
