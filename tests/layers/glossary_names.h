#pragma once
// The glossary of the plug-ins' names (docs/glossary.md) and the check that keeps it complete: every folder
// and file name under the plug-ins, cut into its parts, is an English word or an abbreviation the glossary
// explains.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Glossary {
  std::set<std::string> abbreviations;  // first cells of the tables' rows, in lower case
  std::set<std::string> words;          // of the section "Words used as they are", in lower case
};

// A table row whose first cell is `quoted` names an abbreviation and must fill four cells; the section
// "## Words used as they are" lists `quoted` words. A row with an empty cell or an abbreviation given twice
// raises std::runtime_error naming the line.
Glossary ReadGlossary(const std::filesystem::path& file);

// The parts of one folder or file name, in lower case: the extension dropped, cut at "_", "." and "-", and
// letters cut from digits ("fy4403" is "fy" and "4403"); numbers are left out.
std::vector<std::string> NameParts(const std::string& name);

// The parts of a name that are neither a word nor an abbreviation of the glossary, in the name's order.
std::vector<std::string> UnknownParts(const std::string& name, const Glossary& glossary);

struct UnknownName {
  std::string path;  // from the root
  std::string part;
};

// Every folder and file under the given top folders of the root, test data ("tests/data") left out.
std::vector<UnknownName> FindUnknownNames(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                          const Glossary& glossary);

// "path: \"part\" is not in docs/glossary.md"
std::string Describe(const UnknownName& name);

}  // namespace layers
