// formglue TABLE OUTPUT_FOLDER LAYOUT...: writes the members and binder headers of each layout file
// (see glue_writer.h) under OUTPUT_FOLDER. A header whose text is unchanged is left alone, so that only
// the forms of a changed layout compile again.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "rtl/atomic_file.h"
#include "tools/formglue/component_classes.h"
#include "tools/formglue/glue_writer.h"
#include "tools/formglue/layout_glue.h"
#include "vcl/layout/layout_parser.h"

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
  if (std::filesystem::exists(path) && ReadWhole(path) == text) return;
  std::filesystem::create_directories(path.parent_path());
  rtl::WriteFileAtomically(path.string(), text);
}

void WriteGlue(const std::filesystem::path& layoutFile, const formglue::ComponentClasses& classes,
               const std::filesystem::path& outputFolder) {
  const std::string fileName = layoutFile.filename().string();
  const vcl::LayoutObject root = vcl::LoadLayoutFile(layoutFile);
  const formglue::LayoutGlue glue = formglue::CollectGlue(root, layoutFile.stem().string(), fileName);
  WriteIfChanged(outputFolder / formglue::MembersHeaderName(glue), formglue::MembersHeaderText(glue, classes, fileName));
  WriteIfChanged(outputFolder / formglue::BinderHeaderName(glue), formglue::BinderHeaderText(glue, classes, fileName));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: formglue TABLE OUTPUT_FOLDER LAYOUT...\n";
    return 2;
  }
  try {
    std::ifstream table(argv[1]);
    if (!table) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const formglue::ComponentClasses classes = formglue::ComponentClasses::Read(table, argv[1]);
    for (int i = 3; i < argc; ++i) WriteGlue(argv[i], classes, argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "formglue: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
