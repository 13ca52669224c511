#include "host/plugin_forms.h"

#include <typeinfo>

#include "vcl/controls/form.h"
#include "vcl/kernel/screen.h"

namespace host {

namespace {

// The class reference a form reports, or else its dynamic type: a plug-in's form class that reports its
// base's reference still has its virtual table, and so its destructor, in the plug-in.
bool CodeIn(const PluginLibrary& library, const vcl::TComponent& object) {
  return library.Holds(&object.ClassType()) || library.Holds(&typeid(object));
}

bool IsScreenForm(const vcl::TComponent* component) {
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    if (vcl::Screen->Forms(i) == component) return true;
  }
  return false;
}

// A form of the library's is left to its owner only when that owner is itself one of the library's forms
// freed here; an owner that is no form (a module object, say) would keep it past the unload.
vcl::TCustomForm* NextFormToFree(const PluginLibrary& library) {
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    vcl::TCustomForm* form = vcl::Screen->Forms(i);
    if (!CodeIn(library, *form)) continue;
    const vcl::TComponent* owner = form->Owner();
    const bool ownerFreesIt = owner != nullptr && IsScreenForm(owner) && CodeIn(library, *owner);
    if (!ownerFreesIt) return form;
  }
  return nullptr;
}

}  // namespace

void FreeFormsOf(const PluginLibrary& library) {
  // One at a time: a form's destructor may free others it kept (a view its pop-ups).
  while (vcl::TCustomForm* form = NextFormToFree(library)) form->Free();
}

}  // namespace host
