/*
 * Registers the panels and other containers, the bars, and a few helpers such as the timer with
 * the registry passed in.
 */
#include "vcl/register_panel_classes.h"

#include "vcl/application_events.h"
#include "vcl/bevel.h"
#include "vcl/flow_panel.h"
#include "vcl/grid_panel.h"
#include "vcl/page_control.h"
#include "vcl/panel.h"
#include "vcl/progress_bar.h"
#include "vcl/scroll_bar.h"
#include "vcl/scroll_box.h"
#include "vcl/shape.h"
#include "vcl/splitter.h"
#include "vcl/status_bar.h"
#include "vcl/timer.h"

namespace vcl {

void RegisterPanelClasses(rtl::ClassRegistry& registry) {
  // The element type is the component class, not a control class, so components without a window,
  // such as TTimer, go through the same loop. They are registered in the order written here.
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
