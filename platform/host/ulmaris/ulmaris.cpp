// Ulmaris, the library that serves the per-company database files of the local-data component: the
// component hands it the template and the company's file, and it makes the file (an encrypted copy of
// the template, 0600) when the company has none yet.

#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "host/company_database_creation.h"

namespace {

void CopyError(const std::string& text, char* error, int errorSize) {
  if (error == nullptr || errorSize <= 0) return;
  const size_t length = std::min(text.size(), static_cast<size_t>(errorSize - 1));
  std::memcpy(error, text.data(), length);
  error[length] = '\0';
}

}  // namespace

// 1 when the company's file exists afterwards; 0 with the reason in error (at most errorSize bytes with
// its terminating zero).
extern "C" __attribute__((visibility("default"))) int UlmarisOpenCompany(const char* templateFile,
                                                                         const char* companyFile, const char* key,
                                                                         char* error, int errorSize) {
  try {
    if (templateFile == nullptr || companyFile == nullptr || key == nullptr) {
      CopyError("missing argument", error, errorSize);
      return 0;
    }
    std::error_code ignored;
    if (std::filesystem::is_regular_file(companyFile, ignored)) return 1;
    host::CreateCompanyDatabaseFile(templateFile, companyFile, key);
    return 1;
  } catch (const std::exception& failure) {
    // A creation that another process won leaves the file there: that is success too.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(companyFile, ignored)) return 1;
    CopyError(failure.what(), error, errorSize);
    return 0;
  }
}
