/*
 * Chooses and applies the stored layout for a component. Installing keeps a registry and a library
 * in two file-wide pointers and registers a loader that uses them. The loader takes the nearest
 * class in the component's ancestry that has a layout, has the library resolve it and lets a
 * LayoutReader fill the component.
 */
#include "vcl/layout/layout_binding.h"

#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_reader.h"

namespace vcl {

namespace {

const rtl::ClassRegistry* installedRegistry = nullptr;
LayoutLibrary* installedLibrary = nullptr;

void LoadInstalledLayout(TComponent& root) { LoadComponentLayout(root, *installedRegistry, *installedLibrary); }

// The class itself or its nearest ancestor with a layout file; null when none has one.
const rtl::ClassRef* ClassWithLayout(const rtl::ClassRef& cls, const LayoutLibrary& library) {
  for (const rtl::ClassRef* c = &cls; c; c = c->ClassParent()) {
    if (library.HasLayout(c->ClassName())) return c;
  }
  return nullptr;
}

bool BindsNames(TComponent& root) {
  auto* bindings = dynamic_cast<TLayoutBindings*>(&root);
  return bindings && !bindings->Empty();
}

}  // namespace

void InstallLayoutBinding(const rtl::ClassRegistry& registry, LayoutLibrary& library) {
  installedRegistry = &registry;
  installedLibrary = &library;
  // Comes last because LoadInstalledLayout dereferences both pointers without a null test;
  // RemoveLayoutBinding clears the loader first for the same reason.
  SetLayoutLoader(&LoadInstalledLayout);
}

void RemoveLayoutBinding() {
  SetLayoutLoader(nullptr);
  installedRegistry = nullptr;
  installedLibrary = nullptr;
}

void LoadComponentLayout(TComponent& root, const rtl::ClassRegistry& registry, LayoutLibrary& library) {
  const rtl::ClassRef* source = ClassWithLayout(root.ClassType(), library);
  if (!source) {
    // Without bindings there is nothing to miss; with them, bound fields would stay unset, hence
    // the error below.
    if (!BindsNames(root)) return;
    throw ELayoutNotFound((library.Folder() / LayoutLibrary::FileNameFor(root.ClassName())).string(), 0,
                          "no layout for class " + root.ClassName() + ", which binds members or handlers");
  }
  // Errors name the file of the class that supplied the layout, which may be an ancestor of root's
  // class.
  std::string fileName = library.FindFile(source->ClassName()).value_or(LayoutLibrary::FileNameFor(source->ClassName()))
                             .filename()
                             .string();
  ApplyLayout(root, *library.Resolve(*source), registry, fileName);
}

void ApplyLayout(TComponent& root, const LayoutObject& layout, const rtl::ClassRegistry& registry,
                 const std::string& fileName) {
  LayoutReader(registry, fileName).Read(root, layout);
}

}  // namespace vcl
