/*
 * Single entry point that fills a registry with the component classes: it registers the base, form
 * and frame classes itself and leaves the rest to one function for each group.
 */
#include "vcl/standard_classes.h"

#include "vcl/custom_control.h"
#include "vcl/form.h"
#include "vcl/register_choice_classes.h"
#include "vcl/register_panel_classes.h"
#include "vcl/register_picture_classes.h"
#include "vcl/register_quilon_classes.h"

namespace vcl {

void RegisterStandardClasses(rtl::ClassRegistry& registry) {
  const TComponentClass* classes[] = {&TComponent::StaticClass(),      &TControl::StaticClass(),
                                      &TWinControl::StaticClass(),     &TCustomControl::StaticClass(),
                                      &TGraphicControl::StaticClass(), &TPaintBox::StaticClass(),
                                      &TCustomForm::StaticClass(),     &TForm::StaticClass(),
                                      &TFrame::StaticClass()};
  // The general classes go in first, then the groups in the order of the calls below.
  for (const TComponentClass* cls : classes) registry.Register(*cls);
  RegisterPictureClasses(registry);
  RegisterPanelClasses(registry);
  RegisterChoiceClasses(registry);
  RegisterQuilonClasses(registry);
}

}  // namespace vcl
