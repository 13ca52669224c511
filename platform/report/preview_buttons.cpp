/*
 * Lists the default buttons, leaving out pbEdit and the three pbNo kinds that hide something.
 */
#include "report/preview_buttons.h"

namespace report {

TfrxPreviewButtons DefaultPreviewButtons() {
  using B = TfrxPreviewButton;
  return {B::pbPrint, B::pbLoad, B::pbSave, B::pbExport, B::pbZoom,
          B::pbFind,  B::pbOutline, B::pbPageSetup, B::pbTools, B::pbNavigator};
}

}  // namespace report
