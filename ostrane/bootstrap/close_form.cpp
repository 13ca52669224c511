#include "ostrane/bootstrap/close_form.h"

#include "vcl/form.h"

namespace ostrane {

void CloseFormProc(vcl::TForm* form) {
  if (form != nullptr) form->Close();
}

}  // namespace ostrane
