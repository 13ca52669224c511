#pragma once
// A form made from layout text with the standard and the kit's classes, as the views make theirs.

#include <memory>
#include <string>

#include "controls/register_control_kit_classes.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/standard_classes.h"

namespace controls {

inline std::unique_ptr<vcl::TForm, vcl::Freer> KitFormFromLayout(const std::string& text, const std::string& name) {
  rtl::ClassRegistry registry;
  vcl::RegisterStandardClasses(registry);
  RegisterControlKitClasses(registry);
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  vcl::ApplyLayout(*form, vcl::ParseLayout(text, name), registry, name);
  return form;
}

}  // namespace controls
