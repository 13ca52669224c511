// sbCAVerify (taxpayer id, registration number, password: zero-terminated GBK texts; a 1024-byte message
// buffer) -> whether the CA certificate plugged in belongs to the taxpayer and opens with the password.
// On false the buffer holds the reason as GBK text, zero-terminated unless the reason fills it.

#include <algorithm>
#include <cstring>
#include <string>

#include "rtl/encoding.h"
#include "rtl/ini_file.h"
#include "win/module.h"
#include "win/path.h"

namespace {

constexpr size_t kMessageSize = 1024;

bool Refuse(char* message, const std::string& utf8) {
  const std::string text = rtl::Utf8ToGbkLossy(utf8);
  const size_t length = std::min(text.size(), kMessageSize);
  std::memcpy(message, text.data(), length);
  if (length < kMessageSize) message[length] = '\0';
  return false;
}

std::string CertificateFile() {
  const std::string module = win::GetModuleFileName(win::HInstanceOf(reinterpret_cast<const void*>(&Refuse)));
  return win::ExtractFilePath(module) + "sbCA.ini";
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool sbCAVerify(const char* nsrsbh, const char* djxh,
                                                                   const char* password, char* message) {
  const rtl::IniFile certificate(CertificateFile());
  const std::string holder = certificate.ReadString("Cert", "nsrsbh", "");
  const std::string refusal = certificate.ReadString("Cert", "message", "");
  if (holder.empty()) return Refuse(message, refusal.empty() ? "未检测到CA证书，请插入CA。" : refusal);
  if (nsrsbh == nullptr || djxh == nullptr || rtl::Utf8ToGbkLossy(holder) != nsrsbh) {
    return Refuse(message, refusal.empty() ? "CA证书不属于当前企业。" : refusal);
  }
  const std::string expected = rtl::Utf8ToGbkLossy(certificate.ReadString("Cert", "password", ""));
  if (password == nullptr || expected != password) return Refuse(message, refusal.empty() ? "CA密码错误。" : refusal);
  return true;
}
