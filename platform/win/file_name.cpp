// The original's file-name helpers: pure text, either delimiter.
#include "win/path.h"

namespace win {

namespace {

// Index just past the last delimiter, or past the colon of a leading drive ("C:x"); 0 when none.
size_t NameStart(const std::string& fileName) {
  // The later of the two kinds counts: in "C:\a/b.txt" the name starts at index 5.
  const size_t delimiter = fileName.find_last_of("\\/");
  if (delimiter != std::string::npos) return delimiter + 1;
  if (fileName.size() >= 2 && fileName[1] == ':') return 2;
  return 0;
}

// Index of the extension's '.' in fileName, or npos.
size_t ExtensionStart(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  // A dot before the name belongs to a folder: "a.b/c" has no extension. A name such as ".profile"
  // is all extension.
  return (dot != std::string::npos && dot >= NameStart(fileName)) ? dot : std::string::npos;
}

}  // namespace

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && IsPathDelimiter(path.back())) return path;
  // A backslash is added when the path has backslashes and no slash, as in "C:\a". A mixed path, a
  // bare name and an empty path get a slash.
  const bool windowsStyle = path.find('\\') != std::string::npos && path.find('/') == std::string::npos;
  return path + (windowsStyle ? '\\' : '/');
}

std::string ExcludeTrailingPathDelimiter(const std::string& path) {
  std::string result = path;
  // Takes off one delimiter at most: "a//" becomes "a/".
  if (!result.empty() && IsPathDelimiter(result.back())) result.pop_back();
  return result;
}

std::string ExtractFilePath(const std::string& fileName) { return fileName.substr(0, NameStart(fileName)); }

std::string ExtractFileDir(const std::string& fileName) {
  std::string dir = ExtractFilePath(fileName);
  // Roots such as "/" and "C:\" keep their delimiter, since "C:" alone means the current folder of
  // that drive.
  const bool isRoot = dir.size() == 1 || (dir.size() == 3 && dir[1] == ':');
  if (!isRoot) dir = ExcludeTrailingPathDelimiter(dir);
  return dir;
}

std::string ExtractFileName(const std::string& fileName) { return fileName.substr(NameStart(fileName)); }

std::string ExtractFileExt(const std::string& fileName) {
  const size_t dot = ExtensionStart(fileName);
  return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& extension) {
  const size_t dot = ExtensionStart(fileName);
  // The new extension must bring its own dot: "a.txt" with ".bak" gives "a.bak", with "bak" it
  // gives "abak".
  return (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + extension;
}

}  // namespace win
