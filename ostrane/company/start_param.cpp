/*
 * Takes the host's parameter text out of its wrapping and reads the taxpayer id from it, working
 * from the process's third argument or the text a test has set.
 */
#include "ostrane/company/start_param.h"

#include "common/param_text.h"
#include "rtl/encoding.h"
#include "win/process.h"

namespace ostrane {

namespace {

constexpr size_t kLeading = 11;
constexpr size_t kTrailing = 9;

std::optional<std::string>& ArgumentStandIn() {
  static std::optional<std::string> argument;
  return argument;
}

// Counted in characters (UTF-16 units), not bytes: the host wraps the text as characters.
std::u16string Characters(const std::string& text) { return rtl::Utf8ToUtf16(text); }

}  // namespace

std::string UnwrapStartParam(const std::string& argument) {
  const std::u16string characters = Characters(argument);
  // Also keeps the unsigned subtraction below from wrapping around. With 36 characters, substr
  // starts at 11 and takes 36 - 11 - 9 = 16.
  if (characters.size() <= kLeading + kTrailing) return "";
  return rtl::Utf16ToUtf8(characters.substr(kLeading, characters.size() - kLeading - kTrailing));
}

std::string GetStartParam(const std::string& key) {
  const std::string argument = ArgumentStandIn() ? *ArgumentStandIn() : win::ParamStr(3);
  const std::string params = UnwrapStartParam(argument);
  if (key.empty()) return params;
  // The key's own text is not used: any non-empty key gives the same value.
  return common::GetLinkParamValue(params, "nsrsbh");
}

void SetStartParamArgument(std::optional<std::string> argument) { ArgumentStandIn() = std::move(argument); }

}  // namespace ostrane
