/*
 * Tests how layouts are found by class name, cached and merged along a chain of ancestors. Tests
 * that change files work in a temporary folder, while the others use the fixed test data. A lookup
 * goes from class name to file name to parsed tree; resolving then merges a derived tree over its
 * nearest ancestor that has a layout.
 */
#include "vcl/layout/layout_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "rtl/class_ref.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_parser.h"

namespace vcl {
namespace {

const std::filesystem::path kForms = std::filesystem::path(M7_SOURCE_DIR) / "platform/vcl/layout/tests/data/forms";

// Folder that exists for one test. Tests in the same process reuse the same path one after
// another, so the destructor must remove everything before the next one starts.
class TempFolder {
public:
  // The process id keeps test processes that run at the same time out of each other's folder.
  TempFolder() : path_(std::filesystem::temp_directory_path() / ("layout_library_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }
  // The stream is a temporary, so the file is written and closed by the end of the statement.
  // Writing an existing name replaces its content.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }

private:
  std::filesystem::path path_;
};

// One leading T is dropped in either case, so tmainform gives mainform. Report has none and stays
// whole, and a lone T is kept because dropping it would leave no name.
TEST(LayoutLibrary, FileNameIsTheClassNameWithoutItsLeadingT) {
  EXPECT_EQ(LayoutLibrary::FileNameFor("TMainForm"), "MainForm.lay");
  EXPECT_EQ(LayoutLibrary::FileNameFor("TfrmQuery"), "frmQuery.lay");
  EXPECT_EQ(LayoutLibrary::FileNameFor("tmainform"), "mainform.lay");
  EXPECT_EQ(LayoutLibrary::FileNameFor("Report"), "Report.lay");
  EXPECT_EQ(LayoutLibrary::FileNameFor("T"), "T.lay");
}

TEST(LayoutLibrary, FindsFilesIgnoringCaseAndKeepsThemUntilCleared) {
  TempFolder folder;
  folder.Write("ORDERDIALOG.Lay", "object OrderDialog: TOrderDialog\n  Width = 1\nend\n");
  LayoutLibrary library(folder.Path());
  ASSERT_TRUE(library.HasLayout("TOrderDialog"));
  // Without a match value_or gives an empty path, so the comparison fails instead of raising an
  // exception.
  EXPECT_EQ(library.FindFile("torderdialog").value_or("").filename(), "ORDERDIALOG.Lay");
  EXPECT_FALSE(library.HasLayout("TOther"));

  auto first = library.File("TOrderDialog");
  EXPECT_EQ(first->Find("Width")->AsInteger(), 1);
  folder.Write("ORDERDIALOG.Lay", "object OrderDialog: TOrderDialog\n  Width = 2\nend\n");
  // Equal pointers prove that the cached tree was returned although the file has changed since,
  // and that the cache ignores the case of the class name.
  EXPECT_EQ(library.File("TORDERDIALOG"), first);  // read once
  library.ClearCache();
  EXPECT_EQ(library.File("TOrderDialog")->Find("Width")->AsInteger(), 2);
  EXPECT_EQ(first->Find("Width")->AsInteger(), 1);  // a copy handed out earlier stays valid

  // Changing the folder also changes what can be found: the order dialog was known a moment ago
  // and is now absent.
  library.SetFolder(kForms);
  EXPECT_FALSE(library.HasLayout("TOrderDialog"));
  EXPECT_EQ(library.Folder(), kForms);
}

// The folder's list of files is kept between lookups, and listed again when files come and go.
TEST(LayoutLibrary, FindsFilesAddedOrRemovedAfterALookup) {
  TempFolder folder;
  LayoutLibrary library(folder.Path());
  // This first lookup makes the library list the empty folder, so the next one succeeds only if
  // the new file is noticed.
  EXPECT_FALSE(library.HasLayout("TLateDialog"));
  folder.Write("LateDialog.lay", "object LateDialog: TLateDialog\nend\n");
  EXPECT_TRUE(library.HasLayout("TLateDialog"));
  // The rename changes only the case of the name. The lookup must return the new spelling, not one
  // remembered from before.
  std::filesystem::rename(folder.Path() / "LateDialog.lay", folder.Path() / "LATEDIALOG.LAY");
  EXPECT_EQ(library.FindFile("TLateDialog").value_or("").filename(), "LATEDIALOG.LAY");
  std::filesystem::remove(folder.Path() / "LATEDIALOG.LAY");
  EXPECT_FALSE(library.HasLayout("TLateDialog"));
}

TEST(LayoutLibrary, MissingOrMismatchedLayoutsRaise) {
  LayoutLibrary library(kForms);
  EXPECT_THROW(library.File("TNowhere"), ELayoutNotFound);
  try {
    // The file name fits the class but the object inside declares another one, and the declared
    // class decides.
    library.File("TImpostor");
    ADD_FAILURE() << "a layout of another class was accepted";
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.Message(), "Impostor.lay(1): describes class TSomethingElse, expected TImpostor");
  }
  // A folder that does not exist counts as one without layouts and raises nothing on lookup.
  LayoutLibrary nowhere(kForms / "no-such-folder");
  EXPECT_FALSE(nowhere.HasLayout("TBaseForm"));
}

TEST(LayoutLibrary, InheritedLayoutMergesOverTheNearestAncestorWithALayout) {
  // The class chain is built by hand, each reference pointing at its parent, so no form classes
  // are needed. The lookup has to step over TMiddleForm to reach TBaseForm.
  rtl::ClassRef form("TForm", nullptr);
  rtl::ClassRef base("TBaseForm", &form);
  rtl::ClassRef middle("TMiddleForm", &base);  // no layout of its own
  rtl::ClassRef derived("TDerivedForm", &middle);
  LayoutLibrary library(kForms);

  // Dereferencing copies the merged tree, so it can be compared without touching the library's
  // own.
  LayoutObject merged = *library.Resolve(derived);
  EXPECT_EQ(merged, LoadLayoutFile(kForms / "DerivedForm.expected"));
  // The merged tree is complete in itself, so its root is a plain object and no longer refers to
  // an ancestor.
  EXPECT_EQ(merged.kind, LayoutObjectKind::Object);
  // The base's own layout is not touched by the merge.
  EXPECT_EQ(library.Resolve(base), library.File("TBaseForm"));  // no copy of a layout that inherits nothing
  // The merge has to work on a copy, because the base tree is cached and serves other derived
  // forms too.
  EXPECT_EQ(library.File("TBaseForm")->FindComponent("Button1")->Find("Caption")->AsString(), "OK");
}

TEST(LayoutLibrary, MergeErrorsNameTheDerivedLayout) {
  rtl::ClassRef base("TBaseForm", nullptr);
  rtl::ClassRef broken("TBrokenChild", &base);
  rtl::ClassRef clash("TClash", &base);
  rtl::ClassRef orphan("TOrphan", nullptr);
  LayoutLibrary library(kForms);
  // An inherited object must exist in the base, a new object must not reuse a name from it, and an
  // inherited form needs an ancestor with a layout. The errors point into the derived file, where
  // the statement at fault stands.
  struct Case {
    const rtl::ClassRef* cls;
    std::string message;
  } cases[] = {
      {&broken, "BrokenChild.lay(2): inherited object 'Missing' is not in the base layout"},
      {&clash, "Clash.lay(2): the name 'Button1' is already used in the form"},
      {&orphan, "Orphan.lay(1): no ancestor of TOrphan has a layout to inherit"},
  };
  for (const Case& c : cases) {
    try {
      library.Resolve(*c.cls);
      ADD_FAILURE() << c.cls->ClassName() << " resolved";
    } catch (const ELayoutError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

}  // namespace
}  // namespace vcl
