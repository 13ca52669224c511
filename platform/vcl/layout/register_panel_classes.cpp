/*
 * Enters panels, pages, bars and similar classes into the registry, along with TTimer and
 * TApplicationEvents. It works on the registry it is given and keeps no state, so it must run
 * before a layout naming these classes is read.
 */
#include "vcl/layout/register_panel_classes.h"

#include "vcl/kernel/application_events.h"
#include "vcl/controls/bevel.h"
#include "vcl/controls/flow_panel.h"
#include "vcl/controls/grid_panel.h"
#include "vcl/controls/page_control.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/progress_bar.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/scroll_box.h"
#include "vcl/controls/shape.h"
#include "vcl/controls/splitter.h"
#include "vcl/controls/status_bar.h"
#include "vcl/kernel/timer.h"

namespace vcl {

void RegisterPanelClasses(rtl::ClassRegistry& registry) {
  // The entries point to the classes' static descriptions; no component is created here.
  // LayoutReader creates one only when a layout names its class.
  const TComponentClass* classes[] = {
      &TCustomPanel::StaticClass(), &TPanel::StaticClass(),       &TBevel::StaticClass(),
      &TShape::StaticClass(),       &TFlowPanel::StaticClass(),   &TGridPanel::StaticClass(),
      &TSplitter::StaticClass(),    &TScrollBox::StaticClass(),   &TPageControl::StaticClass(),
      &TTabSheet::StaticClass(),    &TStatusBar::StaticClass(),   &TProgressBar::StaticClass(),
      &TScrollBar::StaticClass(),   &TTimer::StaticClass(),       &TApplicationEvents::StaticClass(),
  };
  for (const TComponentClass* cls : classes) registry.Register(*cls);
}

}  // namespace vcl
