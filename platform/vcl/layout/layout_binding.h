#pragma once
// Forms and frames take their layout when they are created: InstallLayoutBinding makes the layout reader
// (layout_reader.h) the forms' layout loader, with the classes of a registry and the files of a layout
// library. The application (or a test) installs it once at start-up:
//   vcl::RegisterStandardClasses(registry);
//   vcl::InstallLayoutBinding(registry, vcl::LayoutLibrary::Global());
// A component takes the layout of its own class, or of its nearest ancestor class that has one. A class
// with no layout anywhere in its line is left as it is, unless it binds members or handlers
// (TLayoutBindings): then the missing layout is an error.

#include <string>

#include "rtl/class_registry.h"
#include "vcl/kernel/component.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/layout_object.h"

namespace vcl {

// registry and library are kept by reference until RemoveLayoutBinding.
void InstallLayoutBinding(const rtl::ClassRegistry& registry = rtl::ClassRegistry::Global(),
                          LayoutLibrary& library = LayoutLibrary::Global());
// Forms are created without layouts again.
void RemoveLayoutBinding();

// Reads the layout stored for root's class into root (ELayoutError, ELayoutNotFound as above).
void LoadComponentLayout(TComponent& root, const rtl::ClassRegistry& registry, LayoutLibrary& library);
// Reads a layout given in full into root; fileName names it in errors.
void ApplyLayout(TComponent& root, const LayoutObject& layout, const rtl::ClassRegistry& registry,
                 const std::string& fileName);

}  // namespace vcl
