#include "velquor/certificate/temporary_pdf.h"

#include <filesystem>

#include "common/service_accessors.h"
#include "velquor/core/area_values.h"
#include "win/path.h"

namespace velquor {

TemporaryPdf::TemporaryPdf() {
  std::string id;
  common::GetIBaseFuncs()->NewUniqueId(id);
  path_ = win::ResolvePathFrom("Temp\\" + id + ".pdf", AppFolder());
}

TemporaryPdf::~TemporaryPdf() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace velquor
