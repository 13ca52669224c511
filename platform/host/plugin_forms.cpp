#include "host/plugin_forms.h"

#include <vector>

#include "vcl/controls/form.h"
#include "vcl/kernel/screen.h"

namespace host {

void FreeFormsOf(const PluginLibrary& library) {
  std::vector<vcl::TCustomForm*> leftOver;
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    vcl::TCustomForm* form = vcl::Screen->Forms(i);
    if (form->Owner() == nullptr && library.Holds(&form->ClassType())) leftOver.push_back(form);
  }
  // Freeing one form never frees another without owner, so the list stays valid.
  for (vcl::TCustomForm* form : leftOver) form->Free();
}

}  // namespace host
