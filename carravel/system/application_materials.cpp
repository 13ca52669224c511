/*
 * Turns a list of file names into message lines, checking each named file, reading it whole and
 * embedding it as a data URI. Lines are appended entry by entry, so when a later entry raises,
 * those of the earlier ones stay in the caller's vector.
 */
#include "carravel/system/application_materials.h"

#include <string_view>

#include "carravel/system/tax_ml.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

// A name from outside never reaches another folder.
bool StaysInFolder(const std::string& name) {
  // Two dots are refused anywhere, so "a..b.png" fails too.
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

bool IsBase64Text(std::string_view text) {
  for (char c : text) {
    // Despite its name, digit also covers letters. Only the alphabet is checked, not length or
    // padding.
    const bool digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!digit && c != '+' && c != '/' && c != '=' && c != '\r' && c != '\n') return false;
  }
  return true;
}

std::string FileContent(const std::string& path) {
  rtl::FileStream file(path, rtl::FileMode::OpenRead);
  std::string content(static_cast<size_t>(file.Size()), '\0');
  if (!content.empty()) file.ReadBuffer(content.data(), content.size());
  return content;
}

// The entries between the "|" of the list, blanks kept.
std::vector<std::string> Entries(const std::string& list) {
  // Starting with one entry makes "a||b" give "a", "" and "b", and an empty list a single empty
  // entry.
  std::vector<std::string> entries(1);
  for (char c : list) {
    if (c == '|') {
      entries.emplace_back();
    } else {
      entries.back() += c;
    }
  }
  return entries;
}

}  // namespace

void AppendMaterialLines(const std::string& folder, const std::string& list, std::vector<std::string>& lines) {
  for (const std::string& entry : Entries(list)) {
    const std::string name = rtl::Trim(entry);
    if (name.empty()) continue;
    if (!StaysInFolder(name)) throw rtl::Exception("文件：[" + name + "]名称不合法，请重新上传！");
    // The folder has to end in a separator.
    const std::string path = folder + name;
    if (!win::FileExists(path)) throw rtl::Exception("文件：[" + name + "]丢失，请重新上传！");
    const std::string content = FileContent(path);
    if (!IsBase64Text(content)) throw rtl::Exception("文件：[" + name + "]不是Base64编码，请重新上传！");
    std::string extension = rtl::LowerCase(win::ExtractFileExt(name));
    // "scan.PNG" gives "png", hence "data:image/png".
    if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
    // The content goes in unescaped, which works only because the Base64 check has ruled out "<"
    // and "&".
    lines.insert(lines.end(), {"<sqzlDTO>", "   " + TaxMlWireElement("name", name),
                               "   <content>data:image/" + extension + ";base64," + content + "</content> ",
                               "</sqzlDTO> "});
  }
}

}  // namespace carravel
