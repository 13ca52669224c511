/*
 * Reads a Markdown glossary into two sets of names and checks the names of folders and files
 * against them. Abbreviations come from table rows anywhere in the text, plain words only from one
 * section. The walk passes the last component of each path to UnknownParts, which cuts it with
 * NameParts and looks every part up in both sets. Glossary entries and name parts are both put in
 * lower case, so case does not decide a match.
 */
#include "glossary_names.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace layers {

namespace fs = std::filesystem;

namespace {

const char kWordsHeading[] = "## Words used as they are";

std::string LowerCase(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which bytes of non-ASCII text can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The cells after the first of a row "| `abbreviation` | a | b | c |", each of which must hold some text.
bool FillsItsCells(const std::string& rest) {
  std::vector<std::string> cells;
  std::string::size_type start = 0;
  // A cell counts once its closing bar is found. The row pattern makes the text end in a bar, so "
  // a | b | c |" gives three cells and none is left over.
  for (auto bar = rest.find('|'); bar != std::string::npos; bar = rest.find('|', start)) {
    cells.push_back(rest.substr(start, bar - start));
    start = bar + 1;
  }
  return cells.size() == 3 && std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
           return cell.find_first_not_of(" \t") != std::string::npos;
         });
}

void ReadRow(const fs::path& file, int line, const std::smatch& row, Glossary& glossary) {
  const std::string abbreviation = LowerCase(row[1]);
  if (!FillsItsCells(row[2])) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": the row of " + abbreviation +
                             " needs its Chinese term, English meaning and place");
  }
  // The key is already in lower case, so `ab` and `AB` are the same abbreviation and the second is
  // refused.
  if (!glossary.abbreviations.insert(abbreviation).second) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + abbreviation + " is given twice");
  }
}

void ReadWords(const std::string& text, Glossary& glossary) {
  static const std::regex quoted("`([^`]+)`");
  for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
    glossary.words.insert(LowerCase((*it)[1]));
  }
}

bool IsNumber(const std::string& part) { return std::all_of(part.begin(), part.end(), ::isdigit); }

void CheckName(const fs::path& root, const fs::path& path, const Glossary& glossary, std::vector<UnknownName>& unknown) {
  for (const std::string& part : UnknownParts(path.filename().string(), glossary)) {
    unknown.push_back({path.lexically_relative(root).generic_string(), part});
  }
}

bool IsTestData(const fs::path& path) { return path.filename() == "data" && path.parent_path().filename() == "tests"; }

}  // namespace

Glossary ReadGlossary(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  // The backquotes in the first cell tell an entry from a table's heading and its "|---|" line,
  // which are passed over without an error.
  static const std::regex abbreviationRow(R"(^\|\s*`([^`]+)`\s*\|(.*\|)\s*$)");
  Glossary glossary;
  bool inWords = false;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // Each "## " heading decides anew whether the words' section is open; a "###" heading leaves
    // it as it was.
    if (text.rfind("## ", 0) == 0) inWords = text.rfind(kWordsHeading, 0) == 0;
    std::smatch row;
    if (std::regex_match(text, row, abbreviationRow)) {
      ReadRow(file, line, row, glossary);
    } else if (inWords) {
      ReadWords(text, glossary);
    }
  }
  return glossary;
}

std::vector<std::string> NameParts(const std::string& name) {
  const auto dot = name.rfind('.');
  // A dot in first place starts no extension, since cutting there would leave an empty name.
  // Otherwise only the last extension goes: "a.b.txt" becomes "a.b".
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  static const std::regex part("[A-Za-z]+|[0-9]+");
  std::vector<std::string> parts;
  for (std::sregex_iterator it(stem.begin(), stem.end(), part), end; it != end; ++it) {
    if (!IsNumber(it->str())) parts.push_back(LowerCase(it->str()));
  }
  return parts;
}

std::vector<std::string> UnknownParts(const std::string& name, const Glossary& glossary) {
  std::vector<std::string> unknown;
  for (const std::string& part : NameParts(name)) {
    if (!glossary.words.count(part) && !glossary.abbreviations.count(part)) unknown.push_back(part);
  }
  return unknown;
}

std::vector<UnknownName> FindUnknownNames(const fs::path& root, const std::vector<std::string>& folders,
                                          const Glossary& glossary) {
  std::vector<fs::path> paths;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(root / folder)) continue;
    // The loop keeps the iterator itself, because only through it can the descent into a folder be
    // called off. The given top folders are not checked, as the walk yields only what lies below
    // them.
    for (auto it = fs::recursive_directory_iterator(root / folder); it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && IsTestData(it->path())) {
        // This must come before the iterator moves on; the data folder's own name is skipped along
        // with its contents.
        it.disable_recursion_pending();
        continue;
      }
      paths.push_back(it->path());
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<UnknownName> unknown;
  for (const fs::path& path : paths) CheckName(root, path, glossary, unknown);
  return unknown;
}

std::string Describe(const UnknownName& name) {
  return name.path + ": \"" + name.part + "\" is not in docs/glossary.md";
}

}  // namespace layers
