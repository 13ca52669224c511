#pragma once
// The text of the rule files beside the sub-application ("Differ.json", "CskzGz.dat", "CodeMessage.dat").
// They are kept in the system's 8-bit code page (GBK); a file that starts with a byte order mark
// (UTF-16LE FF FE, or UTF-8) is read in that encoding. Paths may be written Windows-style.

#include <string>
#include <string_view>

namespace carravel {

// The text of a rule file's bytes; rtl::EConvertError when they are not text in the file's encoding.
std::string RuleFileText(std::string_view bytes);
// The file's text; rtl::EFileError when it cannot be read, rtl::EConvertError when its bytes are not
// text in its encoding.
std::string ReadRuleFile(const std::string& path);
// Creates the file's folder when missing and replaces the file with the text in GBK, so that
// ReadRuleFile gives it back; rtl::EFileError or rtl::EConvertError (a character GBK cannot hold) when
// it cannot, the old file then left as it was.
void WriteRuleFile(const std::string& path, const std::string& text);

}  // namespace carravel
