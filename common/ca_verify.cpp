/*
 * Checks a taxpayer's credentials with a driver library chosen by area code. VerifyByRegionalCA
 * builds the path, loads the library, looks up its entry point and calls it with GBK text; each
 * step that fails sets message and returns false.
 */
#include "common/ca_verify.h"

#include <array>
#include <cstring>

#include "rtl/encoding.h"
#include "common/area_code.h"
#include "win/binary_name.h"
#include "win/loaded_library.h"
#include "win/module.h"
#include "win/path.h"

namespace common {

namespace {

constexpr size_t kMessageSize = 1024;

// taxpayer id, registration number, password, message buffer of kMessageSize bytes.
using SbCAVerifyProc = bool (*)(const char*, const char*, const char*, char*);

// Accepts the path as given or the same folder with the file name mapped by LibraryFileName.
bool DriverFileExists(const std::string& path) {
  return win::FileExists(path) ||
         win::FileExists(win::ExtractFilePath(path) + win::LibraryFileName(win::ExtractFileName(path)));
}

// The driver's GBK text up to its first zero, never past the buffer.
std::string DriverMessage(const std::array<char, kMessageSize>& buffer) {
  const size_t length = strnlen(buffer.data(), buffer.size());
  try {
    return rtl::GbkToUtf8(std::string_view(buffer.data(), length));
  } catch (const std::exception&) {
    return "CA验证失败。";
  }
}

}  // namespace

std::string RegionalCADriverPath(const std::string& appFolder, const std::string& area) {
  // The area becomes part of a folder and a file name, so it is checked before the path is built;
  // an empty result means unsupported.
  if (!IsAreaCode(area)) return "";
  return win::IncludeTrailingPathDelimiter(appFolder) + "AppComs\\Difference\\" + area + "\\sbCA_" + area + ".dll";
}

bool VerifyByRegionalCA(const std::string& appFolder, const std::string& area, const std::string& nsrsbh,
                        const std::string& djxh, const std::string& password, std::string& message) {
  const std::string path = RegionalCADriverPath(appFolder, area);
  if (path.empty() || !DriverFileExists(path)) {
    message = "当前地区不支持CA。";
    return false;
  }
  // The driver object must outlive the verify call, since the function pointer is usable only
  // while the library is loaded.
  win::LoadedLibrary driver(path);
  auto verify = driver.Module() != 0 ? win::GetProcAddressAs<SbCAVerifyProc>(driver.Module(), "sbCAVerify") : nullptr;
  if (verify == nullptr) {
    message = "加载DLL失败。";
    return false;
  }
  std::array<char, kMessageSize> buffer{};
  // The converted strings are temporaries that live until this statement ends, so their pointers
  // hold only during the call. The zeroed buffer reads as empty text if the driver writes nothing.
  const bool passed = verify(rtl::Utf8ToGbkLossy(nsrsbh).c_str(), rtl::Utf8ToGbkLossy(djxh).c_str(),
                             rtl::Utf8ToGbkLossy(password).c_str(), buffer.data());
  message = passed ? "" : DriverMessage(buffer);
  return passed;
}

}  // namespace common
