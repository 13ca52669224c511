// The host program's export that the plug-ins find in the executable: the guide for a module form.

#include "host_guide.h"
#include "vcl/controls/form.h"

extern "C" __attribute__((visibility("default"))) void GetFunNavigation(
    rtl::ComPtr<host::IFunNavigation>& navigation, void* form, std::string&, bool) {
  navigation.Reset();
  if (auto* shownForm = static_cast<vcl::TCustomForm*>(form)) {
    navigation = m7host::MakeHostGuide(shownForm->ClassType().ClassName(), shownForm->Caption());
  }
}
