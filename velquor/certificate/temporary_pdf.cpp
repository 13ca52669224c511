/*
 * Builds paths below the application's "Temp\" folder from a fresh identifier and an optional time
 * stamp, and ties one such path to an object whose destructor deletes the file.
 */
#include "velquor/certificate/temporary_pdf.h"

#include <filesystem>

#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "velquor/core/area_values.h"
#include "win/path.h"

namespace velquor {

namespace {

std::string TemporaryPdfPath(const std::string& stamp) {
  std::string id;
  common::GetIBaseFuncs()->NewUniqueId(id);
  return win::ResolvePathFrom("Temp\\" + id + stamp + ".pdf", AppFolder());
}

}  // namespace

std::string NewTemporaryPdfPath() { return TemporaryPdfPath(""); }

std::string NewStampedTemporaryPdfPath() {
  return TemporaryPdfPath(rtl::FormatDateTime("yyyymmddhhnnsszzz", rtl::Now()));
}

TemporaryPdf::TemporaryPdf() : path_(NewTemporaryPdfPath()) {}

TemporaryPdf::~TemporaryPdf() {
  // The overload with an error code does not throw when the removal fails, which matters inside a
  // destructor. A file that was never written is no error either.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace velquor
