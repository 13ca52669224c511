/*
 * Fills a registry with the library's classes in one call. The base component, control and form
 * classes come from a local table, and the picture, panel, choice and Quilon groups follow through
 * functions of their own.
 */
#include "vcl/layout/standard_classes.h"

#include "vcl/controls/custom_control.h"
#include "vcl/controls/form.h"
#include "vcl/layout/register_choice_classes.h"
#include "vcl/layout/register_panel_classes.h"
#include "vcl/layout/register_picture_classes.h"
#include "vcl/layout/register_quilon_classes.h"

namespace vcl {

void RegisterStandardClasses(rtl::ClassRegistry& registry) {
  const TComponentClass* classes[] = {&TComponent::StaticClass(),      &TControl::StaticClass(),
                                      &TWinControl::StaticClass(),     &TCustomControl::StaticClass(),
                                      &TGraphicControl::StaticClass(), &TPaintBox::StaticClass(),
                                      &TCustomForm::StaticClass(),     &TForm::StaticClass(),
                                      &TFrame::StaticClass()};
  for (const TComponentClass* cls : classes) registry.Register(*cls);
  // Each group gets the registry passed in, so a caller with a local registry finds every group
  // there rather than in the global one.
  RegisterPictureClasses(registry);
  RegisterPanelClasses(registry);
  RegisterChoiceClasses(registry);
  RegisterQuilonClasses(registry);
}

}  // namespace vcl
