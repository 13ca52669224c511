/*
 * Converts rule files between their bytes on disk and text, for reading and for writing.
 */
#include "carravel/system/rule_file_text.h"

#include "common/text_files.h"
#include "rtl/atomic_file.h"
#include "rtl/text_encoding.h"
#include "win/path.h"

namespace carravel {

std::string RuleFileText(std::string_view bytes) { return rtl::DecodeText(bytes, rtl::TextFileEncoding(bytes)); }

std::string ReadRuleFile(const std::string& path) {
  return RuleFileText(common::LoadTextFromFile(win::ResolvePath(path)));
}

void WriteRuleFile(const std::string& path, const std::string& text) {
  // Encoded before the disk is touched, so a character that GBK lacks raises before a folder is
  // created or the file replaced.
  std::string bytes = rtl::EncodeText(text, rtl::TextEncoding::Gbk);
  win::ForceDirectories(win::ExtractFileDir(path));
  rtl::WriteFileAtomically(win::ResolvePath(path), bytes);
}

}  // namespace carravel
