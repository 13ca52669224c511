// formglue CLASSES BASES OUTPUT_FOLDER LAYOUT...: writes the members and binder headers of each layout
// file and of each shared base the BASES table names (see glue_writer.h, shared_bases.h) under
// OUTPUT_FOLDER. A header whose text is unchanged is left alone, so that only the forms of a changed
// layout compile again.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/atomic_file.h"
#include "tools/formglue/component_classes.h"
#include "tools/formglue/glue_writer.h"
#include "tools/formglue/layout_glue.h"
#include "tools/formglue/shared_bases.h"
#include "vcl/layout/layout_parser.h"

namespace {

// The file name is kept beside the glue because a shared base's glue.source is a phrase rather
// than a file, while errors still need a file to point to.
struct ReadLayout {
  formglue::LayoutGlue glue;
  std::string fileName;
};

// Binary mode keeps line endings as they are on disk, so the comparison in WriteIfChanged sees the
// real bytes.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::ifstream OpenTable(const char* path) {
  std::ifstream table(path);
  if (!table) throw std::runtime_error(std::string("cannot read ") + path);
  return table;
}

void WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
  if (std::filesystem::exists(path) && ReadWhole(path) == text) return;
  // The header names start with "forms/", so that folder may have to be made on the first run.
  std::filesystem::create_directories(path.parent_path());
  rtl::WriteFileAtomically(path.string(), text);
}

void WriteGlue(const ReadLayout& layout, const formglue::ComponentClasses& classes,
               const std::filesystem::path& outputFolder) {
  const formglue::LayoutGlue& glue = layout.glue;
  WriteIfChanged(outputFolder / formglue::MembersHeaderName(glue),
                 formglue::MembersHeaderText(glue, classes, layout.fileName));
  WriteIfChanged(outputFolder / formglue::BinderHeaderName(glue),
                 formglue::BinderHeaderText(glue, classes, layout.fileName));
}

// Loads each layout and keys it by its name without folder or extension: "ui/Main.lay" gives the
// key "Main" and the file name "Main.lay". The BASES table refers to layouts by this key.
std::map<std::string, ReadLayout> ReadLayouts(char** first, char** last) {
  std::map<std::string, ReadLayout> layouts;
  for (char** arg = first; arg != last; ++arg) {
    const std::filesystem::path file(*arg);
    const std::string fileName = file.filename().string();
    const std::string name = file.stem().string();
    layouts[name] = {formglue::CollectGlue(vcl::LoadLayoutFile(file), name, fileName), fileName};
  }
  return layouts;
}

// Each shared base's glue, and the derived layouts' glue without it.
std::vector<ReadLayout> SplitSharedBases(const std::vector<formglue::SharedBase>& bases,
                                         std::map<std::string, ReadLayout>& layouts, const std::string& tableName) {
  // Works in two passes. The first computes what every base has in common from the complete
  // layouts; only the second strips them. Stripping earlier would hide members from a later base
  // that lists the same layout.
  std::vector<ReadLayout> common;
  for (const formglue::SharedBase& base : bases) {
    const std::string where = tableName + "(" + std::to_string(base.line) + "): ";
    // A base and a layout of the same name would write to the same two header files.
    if (layouts.count(base.name)) throw std::runtime_error(where + "the base " + base.name + " has a layout");
    std::vector<const formglue::LayoutGlue*> derived;
    for (const std::string& name : base.layouts) {
      auto it = layouts.find(name);
      if (it == layouts.end()) {
        throw std::runtime_error(where + "no layout " + name + ".lay");
      }
      // Pointers into the map stay valid because nothing is inserted or erased while they are in
      // use; each name was found just before.
      derived.push_back(&it->second.glue);
    }
    // The common members are copied from the first listed layout with their line numbers, so an
    // error about an unknown class has to name that layout's file.
    common.push_back({formglue::CommonGlue(base, derived, tableName), layouts[base.layouts.front()].fileName});
  }
  // The first pass pushed one entry for each base, so common[i] belongs to bases[i].
  for (size_t i = 0; i < bases.size(); ++i) {
    for (const std::string& name : bases[i].layouts) formglue::LeaveOutBase(layouts[name].glue, common[i].glue);
  }
  return common;
}

}  // namespace

int main(int argc, char** argv) {
  // Three arguments are required; with no layouts after them, the range from argv + 4 is simply
  // empty.
  if (argc < 4) {
    std::cerr << "usage: formglue CLASSES BASES OUTPUT_FOLDER LAYOUT...\n";
    return 2;
  }
  try {
    std::ifstream classTable = OpenTable(argv[1]);
    const formglue::ComponentClasses classes = formglue::ComponentClasses::Read(classTable, argv[1]);
    std::ifstream baseTable = OpenTable(argv[2]);
    const std::string baseTableName = std::filesystem::path(argv[2]).filename().string();
    const std::vector<formglue::SharedBase> bases = formglue::ReadSharedBases(baseTable, baseTableName);
    std::map<std::string, ReadLayout> layouts = ReadLayouts(argv + 4, argv + argc);
    // SplitSharedBases runs before this loop writes its first header, and it also strips the
    // shared members and handlers from layouts. The next loop therefore writes only what is left
    // to each form, and must stay second.
    for (const ReadLayout& base : SplitSharedBases(bases, layouts, baseTableName)) WriteGlue(base, classes, argv[3]);
    for (const auto& [name, layout] : layouts) WriteGlue(layout, classes, argv[3]);
  } catch (const std::exception& error) {
    std::cerr << "formglue: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
