// The files picked per attachment type: captions, duplicates, removed entries, the total's refusal texts
// and the attachments kept on save.

#include "velquor/refund/attachment_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquor {
namespace {

using nlohmann::json;

// Drives attachment rows built from the JSON of one type: files are added and removed on a row,
// then a set of rows is checked against the size limit or collected for saving. The index AddFile
// returns stays an entry's handle, because RemoveFile flags the entry instead of erasing it.
// Duplicate check, total and collection all pass over flagged entries. The paths are plain text;
// nothing is created on disk.
constexpr int64_t kRowsMegabyte = 1024 * 1024;

json RowsType(const std::string& name) { return {{"flzlmc", name}, {"flzldm", name + "_dm"}, {"fileList", json::array()}}; }

// The name before the extension keeps ten characters; an eleventh turns the rest into three dots,
// and the extension's own dot makes the fourth. Characters are counted, not UTF-8 bytes, so ten
// Chinese characters survive the cut whole.
TEST(AttachmentRowsTest, CaptionCutsTheNameAndKeepsTheExtension) {
  struct CaptionCase {
    const char* path;
    const char* caption;
  };
  const std::vector<CaptionCase> cases = {
      {"/home/u/申请书.pdf", "申请书.pdf"},
      {"/home/u/abcdefghijk.jpg", "abcdefghij....jpg"},
      {"/home/u/abcdefghij.jpg", "abcdefghij.jpg"},
      {"/home/u/退费申请书工资发放凭证汇总.PDF", "退费申请书工资发放凭....PDF"},
      {"/home/u/noext", "noext"},
  };
  for (const CaptionCase& c : cases) EXPECT_EQ(AttachmentCaption(c.path), c.caption) << c.path;
}

TEST(AttachmentRowsTest, SamePathIsRefusedUntilItsChipIsRemoved) {
  AttachmentRow row(RowsType("申请书"));
  const size_t first = row.AddFile("/home/u/a.pdf", 100);
  // Paths compare without regard to case.
  EXPECT_TRUE(row.HasFile("/HOME/U/A.PDF"));
  row.RemoveFile(first);
  EXPECT_FALSE(row.HasFile("/home/u/a.pdf"));
  EXPECT_EQ(row.TotalSize(), 0);
  row.AddFile("/home/u/a.pdf", 100);
  row.RemoveFile(first);  // removing twice subtracts once
  EXPECT_EQ(row.TotalSize(), 100);
  // The removed entry keeps its place beside the new one, so the old index still points at the
  // flagged entry.
  EXPECT_EQ(row.Entries().size(), 2u);
  EXPECT_TRUE(row.Entries()[0]["delete"]);
}

TEST(AttachmentRowsTest, TotalRefusalNamesTheCurrentTotalOnlyWhenThereIsOne) {
  std::vector<AttachmentRow> rows{AttachmentRow(RowsType("申请书")), AttachmentRow(RowsType("凭证"))};
  EXPECT_EQ(CheckAttachmentTotal(rows, 11 * kRowsMegabyte, 10485760),
            "一次上传附报资料大小不可超过10.00M，上传的文件大小为：11.00M");
  rows[0].AddFile("/home/u/a.pdf", 4 * kRowsMegabyte);
  rows[1].AddFile("/home/u/b.pdf", 2 * kRowsMegabyte);
  // 4M and 2M are kept, and 5M more makes 11M against a limit of 10M.
  EXPECT_EQ(CheckAttachmentTotal(rows, 5 * kRowsMegabyte, 10485760),
            "一次上传附报资料大小不可超过10.00M，上传的文件大小为：5.00M，当前总大小为：6.00M");
  EXPECT_EQ(CheckAttachmentTotal(rows, 4 * kRowsMegabyte, 10485760), "");  // exactly the limit fits
  rows[0].RemoveFile(0);
  // With the 4M file removed, 2M + 5M = 7M fits.
  EXPECT_EQ(CheckAttachmentTotal(rows, 5 * kRowsMegabyte, 10485760), "");
}

TEST(AttachmentRowsTest, SaveKeepsEveryTypeAndOnlyKeptFilesOrNothing) {
  json existing = RowsType("凭证");
  existing["fileList"] = json::array({{{"path", "/home/u/old.jpg"}, {"size", 7}, {"caption", "old.jpg"}}});
  std::vector<AttachmentRow> rows{AttachmentRow(RowsType("申请书")), AttachmentRow(existing)};
  EXPECT_EQ(rows[1].TotalSize(), 7);
  const json xtcs = json::array({{{"csbm", "SBF00001072021012"}, {"mrz", "pdf,jpg"}}});
  const size_t added = rows[0].AddFile("/home/u/a.pdf", 3);
  const json kept = CollectAttachments(rows, xtcs);
  const json expected = {
      {"xtcsList", xtcs},
      {"glxxList",
       json::array({{{"flzlmc", "申请书"},
                     {"flzldm", "申请书_dm"},
                     {"fileList", json::array({{{"path", "/home/u/a.pdf"}, {"size", 3}, {"caption", "a.pdf"}}})}},
                    existing})}};
  EXPECT_EQ(kept, expected);
  rows[0].RemoveFile(added);
  rows[1].RemoveFile(0);
  // With no kept file in any row the result is null, not a list of types with empty file lists.
  EXPECT_TRUE(CollectAttachments(rows, xtcs).is_null());
}

}  // namespace
}  // namespace velquor
