#pragma once
// The archive library's in-archive objects, created by format class id through its export
// "CreateObject". Extraction is confined to the given folder: an entry path takes "\" as a separator and
// must stay below the folder (no absolute, drive-letter, empty or ".." path); only folders and regular
// files are written (links, devices and FIFOs are refused), folders 0700 and files 0600, never with the
// archive's modes or owners. The entry count and the bytes written are capped; the first refusal ends
// the extraction with a failure whose text ErrorText gives.

#include <cstdint>

#include "rtl/interface.h"

namespace sevenzip {

inline constexpr rtl::Guid kZipFormat = rtl::Guid::Parse("{23170F69-40C1-278A-1000-000110010000}");
inline constexpr rtl::Guid kRarFormat = rtl::Guid::Parse("{23170F69-40C1-278A-1000-000110030000}");
inline constexpr rtl::Guid kSevenZipFormat = rtl::Guid::Parse("{23170F69-40C1-278A-1000-000110070000}");

inline constexpr uint64_t kDefaultMaxEntries = 10000;
inline constexpr uint64_t kDefaultMaxBytes = uint64_t{1} << 30;

// Told the bytes of the whole extraction, then the bytes written so far.
struct IExtractProgress : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5B0E7C31-2D4A-4F1B-9C6E-0A8D3F7B1E42}");
  virtual rtl::HResult SetTotal(uint64_t total) = 0;
  virtual rtl::HResult SetCompleted(uint64_t completed) = 0;
};

struct IInArchive : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9E4F2A17-6C3B-4D85-B1A0-72E5C8D94F03}");
  virtual rtl::HResult SetLimits(uint64_t maxEntries, uint64_t maxBytes) = 0;
  virtual rtl::HResult Open(const char* path) = 0;
  // Every item into folder (an existing folder); progress may be null.
  virtual rtl::HResult ExtractAll(const char* folder, IExtractProgress* progress) = 0;
  virtual rtl::HResult Close() = 0;
  // Why the last call failed; valid until the next call.
  virtual const char* ErrorText() = 0;
};

// The export: *out gets the object of classId as interface iid, or E_INVALIDARG for an unknown class.
using CreateObjectFunc = rtl::HResult (*)(const rtl::Guid* classId, const rtl::Guid* iid, void** out);

}  // namespace sevenzip
