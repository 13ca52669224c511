/*
 * Turns the manager's employee declaration records into grid rows. ReadFpsbLines first copies the
 * records' fields into typed lines, then FpsbRowWriter::Write puts one line at a time into the
 * cells. The writer fetches its code tables when it is made and keeps the texts it has worked out
 * in names_, so one writer should serve a whole filling.
 */
#include "velquor/declaration/fpsb/fpsb_columns.h"

#include "common/common_utils.h"
#include "grid/adv_string_grid.h"
#include "rtl/number_text.h"
#include "velquor/core/code_table_name.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

double RateOf(const std::string& text) {
  double value = 0;
  return rtl::TryStrToFloat(text, value) ? value : 0;
}

}  // namespace

const std::array<common::TGridTitle, kFpsbColumnCount>& FpsbColumnTitles() {
  // The position in this list is the grid column, counted from 0, that Write addresses by number:
  // "费率" is entry 12 and is written by put(12, ...). Moving a title means changing Write and the
  // column constants of the header too.
  static const std::array<common::TGridTitle, kFpsbColumnCount> titles = {{
      {50, ""},
      {80, "序号"},
      {100, "姓名"},
      {200, "证件类型"},
      {160, "证件号码"},
      {200, "征收项目"},
      {200, "征收品目"},
      {200, "征收子目"},
      {100, "费款所属期起"},
      {100, "费款所属期止"},
      {100, "缴费工资（元）"},
      {100, "缴费基数（元）"},
      {100, "费率"},
      {100, "应缴费额（元）"},
      {120, "人员编号"},
      {120, "单位编号"},
      {200, "主管税务机关"},
      {200, "社保经办机构"},
      {120, "缴费类型"},
      {100, "申报期限"},
  }};
  return titles;
}

std::string FpsbField(host::IFpsbRecord* row, const std::string& name) {
  std::string text;
  if (row != nullptr) row->GetField(name, text);
  return text;
}

FpsbRowWriter::FpsbRowWriter() {
  common::GetDictZjlx(documentTypes_);
  common::GetDictSwjg(taxOffices_);
  common::GetDictSbjbjg(agencies_);
  common::GetDictJhsxGz(paymentTypes_);
  common::DictTable table;
  common::GetDictZsxm(table);
  if (table) levyItems_ = table.As<host::IZsxmTable>();
}

// The members by their names, made once: the manager's records are read by name for every row.
void ReadFpsbLines(host::IFpsbList* rows, std::vector<FpsbLine>& lines) {
  using Member = std::string FpsbLine::*;
  // A member added to FpsbLine stays empty until it is paired with its field name here.
  static const std::pair<std::string, Member> members[] = {
      {"xm", &FpsbLine::xm},         {"sfzjlxDm", &FpsbLine::sfzjlxDm}, {"sfzjhm", &FpsbLine::sfzjhm},
      {"zsxmDm", &FpsbLine::zsxmDm}, {"zspmDm", &FpsbLine::zspmDm},     {"zszmDm", &FpsbLine::zszmDm},
      {"ssqq", &FpsbLine::ssqq},     {"ssqz", &FpsbLine::ssqz},         {"jfgz", &FpsbLine::jfgz},
      {"jfjs", &FpsbLine::jfjs},     {"fl", &FpsbLine::fl},             {"yjfe", &FpsbLine::yjfe},
      {"grbh", &FpsbLine::grbh},     {"dwbh", &FpsbLine::dwbh},         {"swjgDm", &FpsbLine::swjgDm},
      {"sbjbjgDm", &FpsbLine::sbjbjgDm}, {"jflxDm", &FpsbLine::jflxDm}, {"sbqx", &FpsbLine::sbqx},
      {"groupKey", &FpsbLine::groupKey},
  };
  const int32_t count = rows != nullptr ? rows->GetCount() : 0;
  lines.clear();
  // After the clear each line starts with empty members, so no text of an earlier filling survives
  // in a reused vector.
  lines.resize(static_cast<size_t>(count));
  for (int32_t index = 0; index < count; ++index) {
    const rtl::ComPtr<host::IFpsbRecord> record = rows->GetRecord(index);
    // The line of a missing record stays in place, empty, so that line n still belongs to record
    // n.
    if (record == nullptr) continue;
    FpsbLine& line = lines[static_cast<size_t>(index)];
    for (const auto& [name, member] : members) record->GetField(name, line.*member);
  }
}

// Written straight into the cells; each code named, and each rate shown, once per filling.
void FpsbRowWriter::Write(grid::TAdvStringGrid& grid, int row, const FpsbLine& line) {
  const auto put = [&grid, row](int col, const std::string& text) { grid.SetCells(col, row, text); };
  // Each table passes its own letter along with the code, because the same code may stand for
  // different names in two tables.
  const auto named = [this](char kind, const common::DictTable& table, const std::string& code) -> const std::string& {
    return names_.Of(kind, code, [&] { return CodeTableName(table, code); });
  };
  put(2, line.xm);
  put(3, named('z', documentTypes_, line.sfzjlxDm));
  put(4, line.sfzjhm);
  // Without the levy table columns 5 to 7 are not written at all.
  if (levyItems_) {
    // The separator keeps different codes apart: "1" with "23" and "12" with "3" would otherwise
    // both join to "123".
    levy_.assign(line.zsxmDm).append(1, '\x1f').append(line.zspmDm).append(1, '\x1f').append(line.zszmDm);
    put(5, names_.Of('m', line.zsxmDm, [&] { return LevyName(line.zsxmDm, "", "", 0); }));
    // The key holds all three codes although this name needs only two; that costs extra cache
    // entries but cannot mix up names.
    put(6, names_.Of('p', levy_, [&] { return LevyName(line.zsxmDm, line.zspmDm, "", 1); }));
    put(7, names_.Of('d', levy_, [&] { return LevyName(line.zsxmDm, line.zspmDm, line.zszmDm, 2); }));
  }
  put(8, line.ssqq);
  put(9, line.ssqz);
  put(10, common::TCommonUtils::FormatAmountText(line.jfgz));
  put(11, common::TCommonUtils::FormatAmountText(line.jfjs));
  // A rate text that is no number is shown as the rate 0.
  put(12, names_.Of('f', line.fl, [&] { return RateText(RateOf(line.fl)); }));
  put(13, common::TCommonUtils::FormatAmountText(line.yjfe));
  put(14, line.grbh);
  put(15, line.dwbh);
  put(16, named('s', taxOffices_, line.swjgDm));
  put(17, named('j', agencies_, line.sbjbjgDm));
  put(18, named('l', paymentTypes_, line.jflxDm));
  put(19, line.sbqx);
}

// Needs levyItems_ to be set; Write calls it only after testing that.
std::string FpsbRowWriter::LevyName(const std::string& zsxm, const std::string& zspm, const std::string& zszm,
                                   int level) const {
  std::string name;
  levyItems_->GetZsxmName(zsxm, zspm, zszm, level, name);
  return name;
}

}  // namespace velquor
