/*
 * Closes a form through its own Close and ignores null.
 */
#include "ostrane/bootstrap/close_form.h"

#include "vcl/controls/form.h"

namespace ostrane {

void CloseFormProc(vcl::TForm* form) {
  if (form != nullptr) form->Close();
}

}  // namespace ostrane
