/*
 * Holds the button kind names in the order of the TModalButtonKind enumerators, so that a kind's
 * value is also its index in the list.
 */
#include "vcl/controls/modal_button_kind.h"

namespace vcl {

const std::vector<std::string>& ModalButtonKindNames() {
  static const std::vector<std::string> names{
      "mbkCustom", "mbkNormal", "mbkCancel", "mbkOK",     "mbkYes",    "mbkNo",     "mbkIgnore",
      "mbkSearch", "mbkReset",  "mbkPrint",  "mbkPreview", "mbkImport", "mbkExport", "mbkClose",
      "mbkInsert", "mbkDelete", "mbkModify", "mbkNext",   "mbGray"};
  return names;
}

}  // namespace vcl
