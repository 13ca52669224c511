#pragma once
// The button kinds of the Quillon package's modal buttons (names and order are part of stored forms).
// The control kit's own push button uses the same kinds.

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

enum TModalButtonKind : uint8_t {
  mbkCustom, mbkNormal, mbkCancel, mbkOK, mbkYes, mbkNo, mbkIgnore, mbkSearch, mbkReset, mbkPrint, mbkPreview,
  mbkImport, mbkExport, mbkClose, mbkInsert, mbkDelete, mbkModify, mbkNext, mbGray
};

const std::vector<std::string>& ModalButtonKindNames();

}  // namespace vcl
