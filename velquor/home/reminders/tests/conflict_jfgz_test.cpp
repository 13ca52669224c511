// The conflicting-wage reminder: the unit's result file, made here with the openssl command (independent
// of our DES), decrypted and listed page by page with serials across pages; the files that show nothing;
// the row texts; the export of every record into a new file only.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/encoding.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/xls_probe.h"
#include "velquor/home/reminders/conflict_jfgz_dialog.h"
#include "velquor/home/reminders/reminder_dialogs.h"
#include "velquor/home/reminders/wage_check_result.h"
#include "velquor/widgets/data_grid_view.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The result file's DES key as agreed with the wage-check process ("Jfgz4403"), in hex for openssl.
constexpr char kResultKeyHex[] = "4a66677a34343033";
constexpr char kDjxh[] = "10114403000046211548";

// Record n differs from the others in name and document number, so a row can be traced back to its
// record. Only the first wage has a fraction, to exercise the thousands separator and the two
// decimals. The validity starts with a full date and ends with a bare month, because the row text
// must cope with both lengths.
json Conflict(int n) {
  return {{"xm", "职工" + std::to_string(n)}, {"zjlx", "201"}, {"zjhm", "44030119900101" + std::to_string(1000 + n)},
          {"dwbh", "DW002"}, {"zsxmdm", "10201"}, {"zspmdm", "102010700"}, {"zszmdm", ""},
          {"jfgz", n == 1 ? 12345.6 : 5000}, {"yxqq", "20240101"}, {"yxqz", "202412"}};
}

json Conflicts(int count) {
  json records = json::array();
  for (int n = 1; n <= count; ++n) records.push_back(Conflict(n));
  return records;
}

// Encrypts the GBK bytes of the text, padded with blanks to whole blocks, with `openssl enc -des-ecb`.
void WriteResultFile(const std::string& path, const std::string& text, const char* keyHex = kResultKeyHex) {
  fs::create_directories(fs::path(path).parent_path());
  // The padding below has to count GBK bytes, not UTF-8 ones, so the conversion comes first.
  std::string plain = rtl::Utf8ToGbk(text);
  // DES works on blocks of 8 bytes: 13 bytes get 3 blanks, while 16 get none because of the outer
  // remainder. With -nopad openssl adds no padding itself and would refuse a partial block.
  plain.append((8 - plain.size() % 8) % 8, ' ');
  const std::string plainFile = path + ".plain";
  // The temporary stream closes at the end of this statement, so the text is fully on disk before
  // openssl reads it.
  std::ofstream(plainFile, std::ios::binary) << plain;
  // OpenSSL 3 keeps single DES in its legacy provider, which must be loaded by name; naming it
  // means the default provider has to be named as well.
  const std::string command = "openssl enc -des-ecb -nopad -provider legacy -provider default -K " +
                              std::string(keyHex) + " -in '" + plainFile + "' -out '" + path + "'";
  // A failed ASSERT leaves this helper only; the calling test runs on with no usable result file.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // The paging test later searches the whole folder for ".plain" files, so the helper must not
  // leave its own behind.
  fs::remove(plainFile);
}

class ConflictJfgzTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  std::string SubAppFile(const std::string& relative) const { return services.folder.Path() + "/M7/" + relative; }
  std::string ResultFile() const { return SubAppFile(std::string("JfgzCheck/") + kDjxh + ".dat"); }
  void InstallExportTemplate() {
    const std::string relative = "Templates/Export/单位参保信息表.xls";
    fs::create_directories(fs::path(SubAppFile(relative)).parent_path());
    fs::copy_file(std::string(M7_SOURCE_DIR "/resources/mirex/") + relative, SubAppFile(relative),
                  fs::copy_options::overwrite_existing);
  }
  // Runs ShowConflictJfgz; whether the dialog showed.
  bool ShowFromFile(const std::function<void(TFrmConflictJfgz&)>& check = {}) {
    // Stays false when ShowConflictJfgz returns without a modal form, which is how the tests tell
    // "nothing shown" from an empty list. The handler has to be set before the call, since the
    // call does not come back until the form is closed. Capturing locals by reference works for
    // the same reason.
    bool shown = false;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      if (check) check(dynamic_cast<TFrmConflictJfgz&>(form));
      form.Close();
    });
    ShowConflictJfgz();
    return shown;
  }
  // Texts of one column without the title row. Rows of height 0 are skipped, so on a last page
  // that is only partly filled the size of the result is the number of visible records.
  std::vector<std::string> Column(TFrmConflictJfgz& dialog, int col) const {
    std::vector<std::string> cells;
    grid::TAdvStringGrid* grid = dialog.fgvList->Grid();
    for (int row = 1; row < grid->RowCount(); ++row) {
      if (grid->RowHeights(row) > 0) cells.push_back(grid->Cells(col, row));
    }
    return cells;
  }
  vcl::driver::TFileDialogAnswers files;
};

// The document-type and levy names come from the dictionary, so the row texts need the view services.
class ConflictRowTextsTest : public ConflictJfgzTest {};

TEST_F(ConflictRowTextsTest, NamesWagesAndTheValidity) {
  // The serial is passed in and not taken from the record. Of the start "20240101" only year and
  // month are used, giving "2024-01", and the end "202412" becomes "2024-12". The empty sub-item
  // code gives an empty cell.
  const auto texts = ConflictRowTexts(Conflict(1), 101);
  const std::array<std::string, kConflictColumnCount> expected = {
      "101", "职工1", "居民身份证", "440301199001011001", "DW002", "企业职工基本养老保险费",
      "企业职工基本养老保险（单位缴纳）", "", "12,345.60", "2024-01至2024-12"};
  EXPECT_EQ(texts, expected);
  // Malformed values must not throw: a wage that is no number gives an empty cell, and a start of
  // only four digits keeps its dash with nothing after it, "2024-".
  json odd = Conflict(2);
  odd["jfgz"] = "abc";
  odd["yxqq"] = "2024";
  EXPECT_EQ(ConflictRowTexts(odd, 1)[8], "");
  EXPECT_EQ(ConflictRowTexts(odd, 1)[9], "2024-至2024-12");
}

TEST(WageCheckResultFileTest, OnlyLettersAndDigitsMakeAPath) {
  EXPECT_EQ(WageCheckResultFile("/app/M7/", kDjxh), std::string("/app/M7/JfgzCheck/") + kDjxh + ".dat");
  // Each of these is empty or has a character other than a letter or digit, including both kinds
  // of slash, and must give no path at all instead of a cleaned one.
  for (const char* djxh : {"", "../etc", "1011/44", "10 11", "1011\\44"}) {
    EXPECT_EQ(WageCheckResultFile("/app/M7/", djxh), "") << djxh;
  }
}

TEST_F(ConflictJfgzTest, HundredTwentyRecordsShowTwentyOnPageThreeNumberedOnFromOneHundredOne) {
  // The second key shows that content beside "result" does not disturb the list.
  WriteResultFile(ResultFile(), json{{"result", Conflicts(120)}, {"other", 1}}.dump());
  ASSERT_TRUE(ShowFromFile([&](TFrmConflictJfgz& dialog) {
    EXPECT_EQ(dialog.lblPageRecCount->Caption(), "共120条记录");
    ASSERT_EQ(dialog.FPageSize, 50);
    EXPECT_EQ(Column(dialog, 0).size(), 50u);
    EXPECT_EQ(Column(dialog, 8).front(), "12,345.60");
    EXPECT_EQ(Column(dialog, 9).front(), "2024-01至2024-12");
    // With 50 to a page, 120 records fill two pages and leave 20. Page 3 starts after 2 * 50
    // records, so its serials run from 101 to 120.
    dialog.GotoPage(3);
    const auto serials = Column(dialog, 0);
    ASSERT_EQ(serials.size(), 20u);
    EXPECT_EQ(serials.front(), "101");
    EXPECT_EQ(serials.back(), "120");
    EXPECT_EQ(dialog.lblPageInfo->Caption(), "3/3");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/conflict_jfgz.png");
  }));
  EXPECT_TRUE(fs::exists(ResultFile()));  // the result file stays
  // Decrypted in memory: no plain copy was left anywhere under the application folder.
  for (const auto& entry : fs::recursive_directory_iterator(services.folder.Path())) {
    EXPECT_NE(entry.path().extension(), ".plain") << entry.path();
    if (entry.is_regular_file() && entry.path() != ResultFile()) {
      EXPECT_NE(entry.path().extension(), ".dat") << entry.path();
    }
  }
}

TEST_F(ConflictJfgzTest, TheWageReminderOpensTheList) {
  WriteResultFile(ResultFile(), json{{"result", Conflicts(3)}}.dump());
  // Starts at -1 so that a dialog that never opens is not mistaken for one with an empty list.
  int rows = -1;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    rows = static_cast<int>(Column(dynamic_cast<TFrmConflictJfgz&>(form), 0).size());
    form.Close();
  });
  // Goes through the code table, unlike ShowFromFile, and so checks the entry for the wage
  // reminder too.
  EXPECT_TRUE(OpenReminderDialog("jfgzyc4403", ""));
  EXPECT_EQ(rows, 3);
}

TEST_F(ConflictJfgzTest, AnEmptyResultShowsTheHeaderOnly) {
  // An empty array is still a valid list: the dialog opens with its titles and the page text reads
  // "0/0". A missing "result", tested below, opens nothing.
  WriteResultFile(ResultFile(), R"({"result": []})");
  ASSERT_TRUE(ShowFromFile([&](TFrmConflictJfgz& dialog) {
    EXPECT_EQ(dialog.lblPageRecCount->Caption(), "共0条记录");
    EXPECT_EQ(dialog.lblPageInfo->Caption(), "0/0");
    EXPECT_TRUE(Column(dialog, 0).empty());
    EXPECT_EQ(dialog.fgvList->Grid()->Cells(1, 0), "姓名");
  }));
}

// Each case spoils one step of the loading: decryption, parsing, the outer object, the presence of
// "result", or its type.
TEST_F(ConflictJfgzTest, FilesThatHoldNoListShowNothing) {
  struct Case {
    const char* name;
    std::string text;
    const char* keyHex;
  } const cases[] = {
      {"wrong key", json{{"result", Conflicts(2)}}.dump(), "0102030405060708"},
      {"not JSON", "职工1,44030119900101", kResultKeyHex},
      {"an array", "[1, 2]", kResultKeyHex},
      {"no result", R"({"rows": []})", kResultKeyHex},
      {"result a text", R"({"result": "jfgz"})", kResultKeyHex},
  };
  json records;
  // Must come before the first WriteResultFile, while the folder holds no result file yet.
  EXPECT_FALSE(LoadConflictRecords(records));  // no file at all
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteResultFile(ResultFile(), c.text, c.keyHex);
    EXPECT_FALSE(LoadConflictRecords(records));
  }
  // The same path with good content loads, so the refusals above came from the content and not
  // from the place of the file.
  WriteResultFile(ResultFile(), json{{"result", Conflicts(2)}}.dump());
  EXPECT_TRUE(LoadConflictRecords(records));
  EXPECT_EQ(records, Conflicts(2));
  // A registration number that is not plain letters and digits makes no path at all.
  WriteResultFile(SubAppFile("JfgzCheck/x.dat"), json{{"result", Conflicts(1)}}.dump());
  // Joined unchecked, this number would lead through "JfgzCheck/../JfgzCheck/x.dat" to the valid
  // file just written. The load can therefore fail only because the number itself is refused.
  company->SetDjxh("../JfgzCheck/x");
  EXPECT_FALSE(LoadConflictRecords(records));
  // All the refusals above are silent; no message box may have appeared.
  EXPECT_TRUE(services.TakeMessages().empty());
}

TEST_F(ConflictJfgzTest, TheExportWritesEveryRecordIntoANewFileOnly) {
  InstallExportTemplate();
  const std::string target = services.folder.Path() + "/out/异常";
  fs::create_directories(services.folder.Path() + "/out");
  WriteResultFile(ResultFile(), json{{"result", Conflicts(60)}}.dump());
  ASSERT_TRUE(ShowFromFile([&](TFrmConflictJfgz& dialog) {
    // The first name has no extension and is saved with ".xls" added. The second click picks that
    // same file and is refused, and the third is cancelled. Three clicks thus leave two messages.
    files.Choose(target);
    dialog.btnExportClick(nullptr);
    files.Choose(target + ".xls");
    dialog.btnExportClick(nullptr);
    files.Cancel();
    dialog.btnExportClick(nullptr);
  }));
  EXPECT_EQ(services.TakeMessages(),
            (std::vector<std::string>{"导出成功", "[" + target + ".xls]已经存在，请选择其他文件名"}));
  EXPECT_EQ(files.Asked().front().fileName, "缴费工资异常情况.xls");
  EXPECT_EQ(files.Asked().front().filter, "*.xls|*.xls");
  const json rows = testing::ReadXlsWithXlrd(target + ".xls", services.folder.Path() + "/rows.json");
  ASSERT_TRUE(rows.is_array());
  // 60 records and the title row. The page shows only 50, so the export must take its rows from
  // the whole list and not from the visible grid.
  ASSERT_EQ(rows.size(), 61u);
  EXPECT_EQ(rows[0], json({"序号", "姓名", "证件类型", "证件号码", "单位编号", "征收项目", "征收品目", "征收子目",
                           "缴费工资", "工资有效期"}));
  EXPECT_EQ(rows[1][8], "12,345.60");
  EXPECT_EQ(rows[60][0], "60");
  EXPECT_EQ(rows[60][1], "职工60");
  EXPECT_EQ(rows[60][9], "2024-01至2024-12");
}

TEST_F(ConflictJfgzTest, AMissingTemplateIsNamed) {
  WriteResultFile(ResultFile(), json{{"result", Conflicts(1)}}.dump());
  ASSERT_TRUE(ShowFromFile([&](TFrmConflictJfgz& dialog) {
    // Calls the export directly, with no file dialog. InstallExportTemplate was deliberately not
    // called, and the message must carry the full path of the absent template.
    EXPECT_FALSE(dialog.ExportToFile(services.folder.Path() + "/a.xls"));
  }));
  EXPECT_EQ(services.TakeMessages(),
            std::vector<std::string>{"[" + SubAppFile("Templates/Export/单位参保信息表.xls") + "]不存在"});
  // A failed export may not leave an empty or partial target behind.
  EXPECT_FALSE(fs::exists(services.folder.Path() + "/a.xls"));
}

}  // namespace
}  // namespace velquor
