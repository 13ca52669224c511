// Collecting the answered fee items (company keys, one row per levy and slip identifier), groups of the
// detail limit, and the names of a slip's certificate files.

#include "velquor/certificate/wszm_rows.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace velquor {
namespace {

// Every item has the same slip number, so in these tests rows can be told apart only by unit,
// agency and the two identifiers.
nlohmann::json Item(const char* sbh, const char* agency, const char* zsuuid, const char* spuuid) {
  return {{"sbh", sbh}, {"sbjbjgdm", agency}, {"zsuuid", zsuuid}, {"spuuid", spuuid}, {"dzsphm", "S1"}};
}

TEST(WszmRowsTest, OnlyTheCompanysUnitsAreListedAndEachFeeItemOnce) {
  // A key is the unit number and the agency code joined by "_", and both parts must match.
  const std::set<std::string> keys = {"DW01_440305000", "DW02_440305000"};
  // Carried from call to call, so an item already listed from one answer is recognised in the
  // next.
  std::set<std::string> taken;
  nlohmann::json rows = nlohmann::json::array();
  // Only the first item gets through: DW09 is not among the keys, DW01 is listed under another
  // agency, and the plain text is skipped without failing the rest.
  AppendAnsweredRows(nlohmann::json::array({Item("DW01", "440305000", "Z1", "P1"), Item("DW09", "440305000", "Z2", "P2"),
                                            Item("DW01", "440399000", "Z3", "P3"), "not an object"}),
                     keys, taken, rows);
  // The same fee item reported again for the second unit.
  AppendAnsweredRows(nlohmann::json::array({Item("DW02", "440305000", "Z1", "P1"), Item("DW02", "440305000", "Z1", "P4")}),
                     keys, taken, rows);
  // An answer that is no array adds nothing and raises nothing.
  AppendAnsweredRows(nlohmann::json::object(), keys, taken, rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["zsuuid"], "Z1");
  // The first report wins: the row keeps DW01 although DW02 sent the same pair of identifiers
  // later.
  EXPECT_EQ(rows[0]["sbh"], "DW01");
  // P4 shares Z1 with the first row but is a row of its own, because an item is known by both
  // identifiers together.
  EXPECT_EQ(rows[1]["spuuid"], "P4");
}

TEST(WszmRowsTest, GroupsHoldAtMostTheMaximumInOrder) {
  const nlohmann::json rows = {1, 2, 3};
  EXPECT_EQ(SplitIntoGroups(rows, 2), rtl::ParseJson("[[1,2],[3]]"));
  // Zero or a negative maximum means no limit, so all rows form one group.
  EXPECT_EQ(SplitIntoGroups(rows, 0), rtl::ParseJson("[[1,2,3]]"));
  EXPECT_EQ(SplitIntoGroups(rows, -4), rtl::ParseJson("[[1,2,3]]"));
  EXPECT_EQ(SplitIntoGroups(rows, 1), rtl::ParseJson("[[1],[2],[3]]"));
  // No rows give no groups, not one empty group.
  EXPECT_EQ(SplitIntoGroups(nlohmann::json::array(), 2), nlohmann::json::array());
}

TEST(WszmRowsTest, SlipRowsAreFoundAndRemovedIgnoringCase) {
  nlohmann::json rows = {{{"dzsphm", "ab1"}}, {{"dzsphm", "C2"}}, {{"dzsphm", "AB1"}}};
  EXPECT_TRUE(SlipListed(rows, "Ab1"));
  // Both "ab1" and "AB1" go, so every matching row is removed, not just the first.
  RemoveSlipRows(rows, "aB1");
  EXPECT_EQ(rows, rtl::ParseJson(R"([{"dzsphm":"C2"}])"));
  EXPECT_FALSE(SlipListed(rows, "AB1"));
}

TEST(WszmRowsTest, LaterCertificatesTakeTheFirstFreeNumber) {
  rtl::testing::TempFolder folder;
  const std::string chosen = folder.Path() + "/完税证明（S1）.pdf";
  // The first certificate, index 0, takes the chosen name itself; later ones get a number before
  // the extension.
  EXPECT_EQ(CertificateTargetPath(chosen, 0), chosen);
  EXPECT_EQ(CertificateTargetPath(chosen, 1), folder.Path() + "/完税证明（S1）(1).pdf");
  std::ofstream(folder.Path() + "/完税证明（S1）(1).pdf") << "taken";
  // The index is only where the search starts: (1) now exists on disk, so the same call moves on
  // to (2).
  EXPECT_EQ(CertificateTargetPath(chosen, 1), folder.Path() + "/完税证明（S1）(2).pdf");
}

TEST(WszmRowsTest, ChosenNamesEndInLowerCasePdfAndSlipNumbersCannotLeaveTheFolder) {
  EXPECT_EQ(WithPdfExtension("/tmp/a.PDF"), "/tmp/a.pdf");
  // Another extension is replaced, not followed by a second one.
  EXPECT_EQ(WithPdfExtension("/tmp/a.txt"), "/tmp/a.pdf");
  EXPECT_EQ(WithPdfExtension("/tmp/a"), "/tmp/a.pdf");
  EXPECT_EQ(WithPdfExtension("/tmp/a.pdf"), "/tmp/a.pdf");
  EXPECT_EQ(ProposedCertificateName("344036-2409"), "完税证明（344036-2409）.pdf");
  // Dots, slashes and blanks are dropped, so "../../etc/x 1" shrinks to "etcx1" and names no other
  // folder; the hyphen in the case above is kept.
  EXPECT_EQ(ProposedCertificateName("../../etc/x 1"), "完税证明（etcx1）.pdf");
}

}  // namespace
}  // namespace velquor
