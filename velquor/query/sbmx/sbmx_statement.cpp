/*
 * Builds the statement sheet from a record cursor and a parsed control file. ParseStatementControl
 * turns the JSON into lookups from levy code to column and from category to section.
 * CountStatementRows then finds how many rows each section needs, and WriteStatement inserts them,
 * reads the cursor again from the start and lets StatementWriter fill the cells. Both passes start
 * a new row when a section's person key changes, so the records of one person must follow one
 * another within their section. Amounts are added up as whole cents and turned into text only when
 * a cell is written.
 */
#include "velquor/query/sbmx/sbmx_statement.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "host/rcsb_mx_intf.h"
#include "office/sheet.h"
#include "rtl/exception.h"
#include "rtl/format_float.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

// Columns count from 0, so this is the last of the 16384 columns an xlsx sheet can have.
constexpr int kMaxSheetColumn = 16383;
constexpr int kColumnTotal = 5, kColumnPersonal = 6, kColumnUnit = 7, kColumnWage = 8;
constexpr int kLastFormattedColumn = 26;  // AA

// A missing key or a missing "list" counts as an empty list, while a "list" of another type
// raises. The result may refer into root, so the caller copies or uses it while root lives.
const nlohmann::json& ListOf(const nlohmann::json& root, const char* key) {
  static const nlohmann::json empty = nlohmann::json::array();
  auto found = root.find(key);
  if (found == root.end()) return empty;
  auto list = found->find("list");
  if (list == found->end()) return empty;
  if (!list->is_array()) throw rtl::Exception(std::string("\"") + key + "\"的\"list\"不是数组");
  return *list;
}

std::string CursorField(host::IPkqcList& cursor, const char* name) {
  std::string text;
  cursor.GetField(name, text);
  return text;
}

// Rounding takes off the small binary error of the product, and whole cents can be added without
// drift: 12.34 becomes 1234.
int64_t ToWholeCents(double value) { return std::llround(value * 100); }

std::string StatementCentsText(int64_t cents) {
  // Adding 1 before the sign is turned keeps even the smallest int64_t from overflowing. For -105
  // this gives 104 + 1 = 105, printed as "-1.05"; 5 cents print as "0.05".
  const uint64_t magnitude = cents < 0 ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%" PRIu64 ".%02" PRIu64, cents < 0 ? "-" : "", magnitude / 100,
                magnitude % 100);
  return buffer;
}

// The section of a record (0, 1, 2) by its category, -1 when the control file gives it none.
int SectionOf(host::IPkqcList& cursor, const StatementControl& control) {
  auto found = control.categorySections.find(rtl::Trim(CursorField(cursor, "rycbtslbDm")));
  if (found == control.categorySections.end()) return -1;
  if (found->second == "1") return 0;
  if (found->second == "2") return 1;
  // Any other value in the control file, an empty one included, means the third section.
  return 2;
}

// The person fields of the cursor's record, read once: the key and the row's cells come from them.
struct PersonFields {
  std::string xm, zjlx, zjhm, fkssqq, fkssqz;

  explicit PersonFields(host::IPkqcList& cursor)
      : xm(CursorField(cursor, "xm")),
        zjlx(CursorField(cursor, "zjlx")),
        zjhm(CursorField(cursor, "zjhm")),
        fkssqq(CursorField(cursor, "fkssqq")),
        fkssqz(CursorField(cursor, "fkssqz")) {}

  // The parts are trimmed so that padding alone does not start a new row. Both passes compare this
  // key, so a change to it changes the counting and the writing together.
  std::string Key() const {
    return rtl::Trim(xm) + rtl::Trim(zjlx) + rtl::Trim(zjhm) + rtl::Trim(fkssqq) + rtl::Trim(fkssqz);
  }
};

// The amount columns ("col_start" + 1) of the entries whose "type" is the part, each once.
std::set<int> AmountColumns(const StatementControl& control, const char* part) {
  std::set<int> columns;
  for (const nlohmann::json& entry : control.columns) {
    if (!entry.is_object() || !rtl::SameText(rtl::JsonMemberText(entry, "type"), part)) continue;
    // "col_start" is the rate's column and the amount stands to its right, hence the + 1. Several
    // entries may name the same column; the set keeps Sum from adding it twice.
    const int column = StatementColumn(rtl::JsonMemberText(entry, "col_start"));
    if (column >= 0) columns.insert(column + 1);
  }
  return columns;
}

// The sheet's numbers in cents; what the writer put is kept so that it is not read back as text.
class CentsCells {
public:
  explicit CentsCells(office::Sheet& sheet) : sheet_(sheet) {}

  // Prefers the amount written earlier; otherwise it reads the sheet's text, and a cell that is
  // empty or not a number counts as 0.
  int64_t Get(int column, int row) const {
    auto found = written_.find({row, column});
    if (found != written_.end()) return found->second;
    double value = 0;
    return rtl::TryStrToFloat(rtl::Trim(sheet_.CellText(column, row)), value) ? ToWholeCents(value) : 0;
  }
  void Set(int column, int row, int64_t cents) {
    written_[{row, column}] = cents;
    sheet_.SetCellText(column, row, StatementCentsText(cents));
  }

private:
  struct CellHash {
    size_t operator()(const std::pair<int, int>& cell) const {
      // The row fills the upper 32 bits and the column the lower ones. The unsigned cast keeps a
      // negative column from spreading its sign over the row's bits.
      return std::hash<int64_t>()((static_cast<int64_t>(cell.first) << 32) | static_cast<uint32_t>(cell.second));
    }
  };

  office::Sheet& sheet_;
  std::unordered_map<std::pair<int, int>, int64_t, CellHash> written_;
};

// The row last used in a section, its serial number and the person key it belongs to.
struct SectionCursor {
  int row = 0;
  int serial = 0;
  std::string lastKey;
};

// To be called in order: InsertSectionRows once, Write for each record, then WriteTotals. The
// control data and the sheet are held by reference and must outlive the writer.
class StatementWriter {
public:
  StatementWriter(const StatementControl& control, const StatementSections& counts, office::Sheet& sheet)
      : control_(control), counts_(counts), sheet_(sheet), cells_(sheet) {
    // Each start is the row before the section's first data row, since Write steps forward before
    // it fills a new row. Counts of 3, 2 and 1 give starts 2, 7 and 11, so the data begin at rows
    // 3, 8 and 12.
    sections_[0].row = 2;
    sections_[1].row = counts[0] + 4;
    sections_[2].row = counts[0] + counts[1] + 6;
  }

  void InsertSectionRows() {
    // The sections go from top to bottom because each start already includes the rows inserted
    // above it.
    for (int section = 0; section < 3; ++section) {
      if (counts_[section] > 0) sheet_.InsertRows(sections_[section].row + 1, counts_[section]);
    }
  }

  // False when the record has no column or no section.
  bool Write(host::IPkqcList& cursor) {
    // Column and section are both looked up before anything is changed, so a refused record leaves
    // the sheet and the section's place as they were.
    auto levy = control_.levyColumns.find(CursorField(cursor, "zspmdm"));
    const int column = levy == control_.levyColumns.end() ? -1 : StatementColumn(levy->second);
    if (column < 0) return false;
    const int section = SectionOf(cursor, control_);
    if (section < 0) return false;
    SectionCursor& place = sections_[section];
    const PersonFields person(cursor);
    std::string key = person.Key();
    if (key != place.lastKey) {
      ++place.row;
      ++place.serial;
      place.lastKey = std::move(key);
    }
    const int row = place.row;
    sheet_.SetCellText(0, row, std::to_string(place.serial));
    sheet_.SetCellText(1, row, person.xm);
    sheet_.SetCellText(2, row, person.zjhm);
    sheet_.SetCellText(3, row, person.fkssqq);
    sheet_.SetCellText(4, row, person.fkssqz);
    const double wage = cursor.GetNumber("zzgz");
    // Keeps the highest wage among a person's records: 5000 followed by 4800 stays 5000.00. The
    // comparison includes equality so that a wage of 0 is still written.
    if (ToWholeCents(wage) >= cells_.Get(kColumnWage, row)) cells_.Set(kColumnWage, row, ToWholeCents(wage));
    // The rate is a fraction in the record, so 0.08 shows as "8%". A later record for the same
    // cell replaces the rate, whereas the amount below is added to what is there.
    sheet_.SetCellText(column, row, rtl::FormatFloat("0.####", cursor.GetNumber("fl") * 100) + "%");
    cells_.Set(column + 1, row, cells_.Get(column + 1, row) + ToWholeCents(cursor.GetNumber("yjfe")));
    return true;
  }

  // The row totals come first because the section subtotals add up the very columns filled here.
  void WriteTotals() {
    const std::set<int> unitColumns = AmountColumns(control_, "dw");
    const std::set<int> personalColumns = AmountColumns(control_, "gr");
    for (int section = 0; section < 3; ++section) {
      for (int row = FirstDataRow(section); row <= sections_[section].row; ++row) {
        const int64_t unit = Sum(unitColumns, row);
        const int64_t personal = Sum(personalColumns, row);
        cells_.Set(kColumnUnit, row, unit);
        cells_.Set(kColumnPersonal, row, personal);
        cells_.Set(kColumnTotal, row, unit + personal);
        FormatRow(row);
      }
    }
    std::vector<int> totalled = {kColumnTotal, kColumnPersonal, kColumnUnit};
    // Amounts are expected in every second column from 10 on, which means rate and amount pairs
    // starting at 9. Without a usable control entry the last column is -1 and the loop adds
    // nothing.
    for (int column = 10; column <= LastAmountColumn(); column += 2) totalled.push_back(column);
    int64_t grandTotal = 0;
    for (int section = 0; section < 3; ++section) {
      const int subtotalRow = sections_[section].row + 1;
      for (int column : totalled) {
        int64_t sum = 0;
        for (int row = FirstDataRow(section); row <= sections_[section].row; ++row) sum += cells_.Get(column, row);
        cells_.Set(column, subtotalRow, sum);
      }
      grandTotal += cells_.Get(kColumnTotal, subtotalRow);
    }
    // One row below the third section's subtotal.
    cells_.Set(kColumnTotal, sections_[2].row + 2, grandTotal);
  }

private:
  int FirstDataRow(int section) const { return sections_[section].row - counts_[section] + 1; }

  int64_t Sum(const std::set<int>& columns, int row) const {
    int64_t sum = 0;
    for (int column : columns) sum += cells_.Get(column, row);
    return sum;
  }

  int LastAmountColumn() const {
    int last = -1;
    for (const nlohmann::json& entry : control_.columns) {
      if (!entry.is_object()) continue;
      const int column = StatementColumn(rtl::JsonMemberText(entry, "col_start"));
      if (column >= 0) last = std::max(last, column + 1);
    }
    return last;
  }

  void FormatRow(int row) {
    sheet_.SetCellFormat(0, row, {.thinBorder = true, .bold = false});
    for (int column = 1; column <= kLastFormattedColumn; ++column) sheet_.SetCellFormat(column, row, {});
  }

  const StatementControl& control_;
  const StatementSections counts_;
  office::Sheet& sheet_;
  CentsCells cells_;
  std::array<SectionCursor, 3> sections_;
};

}  // namespace

StatementControl ParseStatementControl(const std::string& text) {
  nlohmann::json root = rtl::ParseJsonOrDiscarded(text);
  if (root.is_discarded() || !root.is_object()) throw rtl::Exception("对照表不是JSON对象");
  StatementControl control;
  control.columns = ListOf(root, "pm-header");
  // emplace keeps the first entry when a code occurs twice, and entries that are not objects are
  // passed over.
  for (const nlohmann::json& entry : control.columns) {
    if (entry.is_object())
      control.levyColumns.emplace(rtl::JsonMemberText(entry, "zspmdm"), rtl::JsonMemberText(entry, "col_start"));
  }
  for (const nlohmann::json& entry : ListOf(root, "rycbtslb")) {
    if (entry.is_object())
      control.categorySections.emplace(rtl::JsonMemberText(entry, "rycbtslbdm"), rtl::JsonMemberText(entry, "zzzt"));
  }
  return control;
}

int StatementColumn(const std::string& text) {
  const std::string trimmed = rtl::Trim(text);
  int column = -1;
  const char* end = trimmed.data() + trimmed.size();
  auto [stop, error] = std::from_chars(trimmed.data(), end, column);
  // The whole text has to be digits: " 9 " gives 9 after trimming, but "12a", "+5" and an empty
  // text give -1.
  if (error != std::errc() || stop != end || trimmed.empty()) return -1;
  return column >= 0 && column <= kMaxSheetColumn ? column : -1;
}

StatementSections CountStatementRows(host::IPkqcList& cursor, const StatementControl& control,
                                     const StatementStep& step) {
  StatementSections counts = {0, 0, 0};
  std::array<std::string, 3> lastKeys;
  for (cursor.First(); !cursor.Eof(); cursor.Next()) {
    if (step) step();
    const int section = SectionOf(cursor, control);
    // A record without a section does not touch the last keys, so it cannot split a person's row
    // in two.
    if (section < 0) continue;
    std::string key = PersonFields(cursor).Key();
    if (key != lastKeys[section]) {
      ++counts[section];
      lastKeys[section] = std::move(key);
    }
  }
  return counts;
}

std::vector<std::string> WriteStatement(host::IPkqcList& cursor, const StatementControl& control,
                                        const StatementSections& counts, office::Sheet& sheet,
                                        const LevyNamesText& levyNames, const StatementStep& step) {
  StatementWriter writer(control, counts, sheet);
  writer.InsertSectionRows();
  std::vector<std::string> unmapped;
  for (cursor.First(); !cursor.Eof(); cursor.Next()) {
    if (step) step();
    // A record that finds no place becomes a message, and the pass goes on with the next one.
    if (writer.Write(cursor)) continue;
    unmapped.push_back(
        "职工[" + CursorField(cursor, "xm") + "]参保险种[" +
        levyNames(CursorField(cursor, "zsxmdm"), CursorField(cursor, "zspmdm"), CursorField(cursor, "zszmdm")) +
        "]险种对照表异常。");
  }
  writer.WriteTotals();
  return unmapped;
}

}  // namespace velquor
