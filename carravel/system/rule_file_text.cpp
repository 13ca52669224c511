#include "carravel/system/rule_file_text.h"

#include <string_view>

#include "common/text_files.h"
#include "rtl/atomic_file.h"
#include "rtl/text_encoding.h"
#include "win/path.h"

namespace carravel {

namespace {

rtl::TextEncoding EncodingOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return rtl::TextEncoding::Utf16Le;
  if (bytes.starts_with("\xEF\xBB\xBF")) return rtl::TextEncoding::Utf8Bom;
  return rtl::TextEncoding::Gbk;
}

}  // namespace

std::string ReadRuleFile(const std::string& path) {
  std::string bytes = common::LoadTextFromFile(win::ResolvePath(path));
  return rtl::DecodeText(bytes, EncodingOf(bytes));
}

void WriteRuleFile(const std::string& path, const std::string& text) {
  std::string bytes = rtl::EncodeText(text, rtl::TextEncoding::Gbk);
  win::ForceDirectories(win::ExtractFileDir(path));
  rtl::WriteFileAtomically(win::ResolvePath(path), bytes);
}

}  // namespace carravel
