// The library's one export, as the plug-ins bind it by name.

#include "rtl/com_ptr.h"
#include "sevenzip/in_archive.h"
#include "sevenzip/libarchive_in_archive.h"

extern "C" __attribute__((visibility("default"))) rtl::HResult CreateObject(const rtl::Guid* classId,
                                                                            const rtl::Guid* iid, void** out) {
  if (out == nullptr) return rtl::E_POINTER;
  *out = nullptr;
  if (classId == nullptr || iid == nullptr) return rtl::E_POINTER;
  // Classes are sorted out here because NewReader takes any format that is neither zip nor RAR for
  // 7z.
  if (*classId != sevenzip::kZipFormat && *classId != sevenzip::kRarFormat && *classId != sevenzip::kSevenZipFormat) {
    return rtl::E_INVALIDARG;
  }
  // object gives up its own reference on return, so the caller owns the one QueryInterface added.
  rtl::ComPtr<sevenzip::IInArchive> object(new sevenzip::LibarchiveInArchive(*classId));
  return object->QueryInterface(*iid, out);
}
