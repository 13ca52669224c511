#pragma once
// An in-archive object of one format class, read with libarchive. Extraction first reads every header
// (refusing bad entries and counts before anything is written), then writes the items, counting the
// bytes really written against the cap.

#include <cstdint>
#include <string>

#include "rtl/interfaced_object.h"
#include "sevenzip/in_archive.h"

struct archive;

namespace sevenzip {

class LibarchiveInArchive : public rtl::InterfacedObject<IInArchive> {
public:
  explicit LibarchiveInArchive(const rtl::Guid& format) : format_(format) {}

  rtl::HResult SetLimits(uint64_t maxEntries, uint64_t maxBytes) override;
  rtl::HResult Open(const char* path) override;
  rtl::HResult ExtractAll(const char* folder, IExtractProgress* progress) override;
  rtl::HResult Close() override;
  const char* ErrorText() override { return error_.c_str(); }

private:
  // A reader of this object's format over the open file, or null with error_ set.
  archive* NewReader();
  rtl::HResult Fail(const std::string& text);
  rtl::HResult CheckEntries(uint64_t& total);
  rtl::HResult WriteEntries(const char* folder, IExtractProgress* progress);

  rtl::Guid format_;
  uint64_t maxEntries_ = kDefaultMaxEntries;
  uint64_t maxBytes_ = kDefaultMaxBytes;
  std::string path_;
  std::string error_;
};

}  // namespace sevenzip
