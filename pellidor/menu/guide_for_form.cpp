/*
 * Finds the form behind a window, fetches the host's navigation object for it, then loads and
 * shows the guide. One string runs through all of this: it starts as the form's class name, is
 * passed to the host's export and on to LoadGuide, and is logged as the error when loading fails.
 * ShowGuide is reached only after a successful load.
 */
#include "pellidor/menu/guide_for_form.h"

#include <string>

#include "common/log.h"
#include "host/fun_navigation_intf.h"
#include "rtl/strings.h"
#include "vcl/controls/find_control.h"
#include "vcl/controls/form.h"
#include "win/module.h"
#include "win/path.h"

namespace pellidor {

namespace {

constexpr char kGuideFolder[] = "Guide\\";

void LoadAndShow(host::IFunNavigation& navigation, vcl::TCustomForm& form, std::string& text) {
  common::LogInfo("**********" + text + "**********");
  const std::string name = navigation.GuideFileName();
  // SameText ignores case, so a name ending in ".XML" passes too; an empty name has no extension
  // and stops here.
  if (!rtl::SameText(win::ExtractFileExt(name), ".xml")) {
    common::LogInfo("向导差异化配置文件名不合法，应为[.xml]文件。DKDJGuidFileName:" + name);
    return;
  }
  const std::string file = kGuideFolder + name;
  common::LogInfo("DKDJGuidXmlFile:" + file);
  if (!navigation.LoadGuide(&form, file, text)) {
    common::LogInfo("DKDJGuidError:" + text);
    return;
  }
  navigation.ShowGuide(&form);
}

}  // namespace

void ShowHostGuide(win::HWND window) {
  auto* form = dynamic_cast<vcl::TCustomForm*>(vcl::FindControl(window));
  if (form == nullptr) return;
  // The host program is the process's own executable, loaded already.
  auto getNavigation = win::GetProcAddressAs<host::GetFunNavigationProc>(win::GetModuleHandle(""),
                                                                          host::kGetFunNavigationExport);
  if (getNavigation == nullptr) return;
  rtl::ComPtr<host::IFunNavigation> navigation;
  std::string text = form->ClassType().ClassName();
  getNavigation(navigation, form, text, true);
  if (navigation == nullptr || navigation->Check()) return;
  LoadAndShow(*navigation, *form, text);
}

}  // namespace pellidor
