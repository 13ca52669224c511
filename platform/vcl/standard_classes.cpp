#include "vcl/standard_classes.h"

#include "vcl/custom_control.h"
#include "vcl/form.h"

namespace vcl {

void RegisterStandardClasses(rtl::ClassRegistry& registry) {
  for (const rtl::ClassRef* cls :
       {static_cast<const rtl::ClassRef*>(&TComponent::StaticClass()), &TControl::StaticClass(),
        &TWinControl::StaticClass(), &TCustomControl::StaticClass(), &TGraphicControl::StaticClass(),
        &TPaintBox::StaticClass(), &TCustomForm::StaticClass(), &TForm::StaticClass(), &TFrame::StaticClass()}) {
    registry.Register(*cls);
  }
}

}  // namespace vcl
