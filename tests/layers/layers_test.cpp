#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "include_layers.h"
#include "rtl/tests/test_files.h"

namespace layers {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(M7_SOURCE_DIR).lexically_normal();
const fs::path kTable = kSourceRoot / "tests/layers/layers.txt";

std::vector<std::string> Described(const std::vector<Breach>& breaches) {
  std::vector<std::string> lines;
  for (const Breach& breach : breaches) lines.push_back(Describe(breach));
  return lines;
}

TEST(LayersTest, EveryIncludeOfTheTreeKeepsToTheTable) {
  const std::vector<Breach> breaches = FindBreaches(kSourceRoot, ReadLayerTable(kTable));
  for (const std::string& line : Described(breaches)) ADD_FAILURE() << line;
}

// A tree of a few files, checked against the project's own table.
class LayersFixtureTest : public ::testing::Test {
protected:
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(folder.File(path)).parent_path());
    rtl::testing::WriteBytes(folder.File(path), text);
  }
  std::vector<std::string> Check() { return Described(FindBreaches(folder.Path(), ReadLayerTable(kTable))); }

  rtl::testing::TempFolder folder;
};

TEST_F(LayersFixtureTest, IncludesAreResolvedAsTheCompilerDoesAndCheckedByTheirLayer) {
  Write("platform/rtl/r.h", "");
  Write("common/c.h", "");
  Write("common/tests/helper.h", "");
  Write("velquor/core/v.h", "");
  Write("carravel/core/k.h", "");
  Write("tools/host/h.h", "");
  Write("ostrane/login/l.h", "");
  Write("ostrane/modules/m.h", "");
  Write("platform/host/scripted/s.h", "");
  Write("velquor/core/tests/t.h", "");
  struct Case {
    const char* file;
    const char* text;
    const char* breach;  // empty: allowed
  };
  const Case cases[] = {
      {"common/a.cpp", "#include \"rtl/r.h\"\n", ""},                  // through platform/
      {"common/tests/b.cpp", "#include \"helper.h\"\n", ""},            // through its own folder
      {"velquor/core/a.cpp", "#include \"v.h\"\n#include <string>\n", ""},
      {"velquor/core/b.cpp", "#include \"common/c.h\"\n", ""},
      {"tools/host/a.cpp", "#include \"carravel/core/k.h\"\n", ""},     // tools include what they host
      {"platform/rtl/a.cpp", "#include \"r.h\"\n\n  #  include \"common/c.h\"\n",
       "platform/rtl/a.cpp:3: includes \"common/c.h\": reaches common/c.h; platform may include only platform, "
       "platform/host/scripted"},
      {"velquor/core/c.cpp", "#include \"carravel/core/k.h\"\n",
       "velquor/core/c.cpp:1: includes \"carravel/core/k.h\": reaches carravel/core/k.h; velquor may include only "
       "velquor, common, controls, dialogs, platform"},
      {"carravel/core/tests/a.cpp", "#include \"../../../velquor/core/v.h\"\n",
       "carravel/core/tests/a.cpp:1: includes \"../../../velquor/core/v.h\": reaches velquor/core/v.h; carravel "
       "may include only carravel, common, controls, dialogs, platform"},
      {"common/d.cpp", "#include <common/c.h>\n#include <carravel/core/k.h>\n",
       "common/d.cpp:2: includes \"carravel/core/k.h\": reaches carravel/core/k.h; common may include only "
       "common, platform"},
      {"ostrane/login/a.cpp", "#include \"ostrane/modules/m.h\"\n", ""},  // a plug-in uses its module forms
      {"pellidor/a.cpp", "#include \"ostrane/modules/m.h\"\n", ""},       // and so does the portal
      {"pellidor/b.cpp", "#include \"ostrane/login/l.h\"\n",
       "pellidor/b.cpp:1: includes \"ostrane/login/l.h\": reaches ostrane/login/l.h; pellidor may include only "
       "pellidor, common, controls, dialogs, ostrane/modules, platform"},
      {"ostrane/modules/a/b.cpp", "#include \"ostrane/login/l.h\"\n",
       "ostrane/modules/a/b.cpp:1: includes \"ostrane/login/l.h\": reaches ostrane/login/l.h; ostrane/modules may "
       "include only ostrane/modules, common, controls, dialogs, platform"},
      // The managers' stand-ins serve the host program and the plug-ins' tests, never a plug-in's code.
      {"velquor/core/d.cpp", "#include \"host/scripted/s.h\"\n",
       "velquor/core/d.cpp:1: includes \"host/scripted/s.h\": reaches platform/host/scripted/s.h; velquor may "
       "include only velquor, common, controls, dialogs, platform"},
      {"velquor/core/tests/e.cpp", "#include \"host/scripted/s.h\"\n#include \"t.h\"\n#include \"velquor/core/v.h\"\n", ""},
      {"velquor/core/f.cpp", "#include \"velquor/core/tests/t.h\"\n",
       "velquor/core/f.cpp:1: includes \"velquor/core/tests/t.h\": reaches velquor/core/tests/t.h; velquor may "
       "include only velquor, common, controls, dialogs, platform"},
      {"velquor/tests.cpp", "#include \"host/scripted/s.h\"\n",
       "velquor/tests.cpp:1: includes \"host/scripted/s.h\": reaches platform/host/scripted/s.h; velquor may "
       "include only velquor, common, controls, dialogs, platform"},
      {"controls/a.cpp", "#include \"host/h.h\"\n",
       "controls/a.cpp:1: includes \"host/h.h\": names no file of the tree; controls includes by the path from "
       "the root, platform/ or its own folder"},
  };
  for (const Case& c : cases) {
    Write(c.file, c.text);
    const std::vector<std::string> expected = *c.breach ? std::vector<std::string>{c.breach} : std::vector<std::string>{};
    EXPECT_EQ(Check(), expected) << c.file;
    fs::remove(folder.File(c.file));
  }
}

TEST_F(LayersFixtureTest, ATableRowItCannotReadStopsTheCheck) {
  for (const char* text : {"common platform\n", "a: b\n", "a:\na: \n", ": a\n"}) {
    Write("layers.txt", text);
    EXPECT_THROW(ReadLayerTable(folder.File("layers.txt")), std::runtime_error) << text;
  }
  Write("layers.txt", "# a comment\nplatform:\ncommon: platform  # below\ntools: *\n");
  const LayerTable table = ReadLayerTable(folder.File("layers.txt"));
  EXPECT_EQ(table.allowed.at("common"), std::set<std::string>{"platform"});
  EXPECT_EQ(table.open, std::set<std::string>{"tools"});
}

}  // namespace
}  // namespace layers
