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

// Read member by member from the record, with no copy of it, and written straight into the cells; each
// code named once per filling.
void FpsbRowWriter::Write(grid::TAdvStringGrid& grid, int row, host::IFpsbRecord& record) {
  const auto field = [&record, this](const char* name) -> const std::string& {
    record.GetField(name, field_);
    return field_;
  };
  const auto put = [&grid, row](int col, const std::string& text) { grid.SetCells(col, row, text); };
  const auto named = [this](char kind, const common::DictTable& table, const std::string& code) -> const std::string& {
    return names_.Of(kind, code, [&] { return CodeTableName(table, code); });
  };
  const std::string zsxm = field("zsxmDm");
  const std::string zspm = field("zspmDm");
  const std::string zszm = field("zszmDm");
  put(2, field("xm"));
  put(3, named('z', documentTypes_, field("sfzjlxDm")));
  put(4, field("sfzjhm"));
  if (levyItems_) {
    const std::string levy = zsxm + '\x1f' + zspm + '\x1f' + zszm;
    put(5, names_.Of('m', zsxm, [&] { return LevyName(zsxm, "", "", 0); }));
    put(6, names_.Of('p', levy, [&] { return LevyName(zsxm, zspm, "", 1); }));
    put(7, names_.Of('d', levy, [&] { return LevyName(zsxm, zspm, zszm, 2); }));
  }
  put(8, field("ssqq"));
  put(9, field("ssqz"));
  put(10, common::TCommonUtils::FormatAmountText(field("jfgz")));
  put(11, common::TCommonUtils::FormatAmountText(field("jfjs")));
  put(12, RateText(RateOf(field("fl"))));
  put(13, common::TCommonUtils::FormatAmountText(field("yjfe")));
  put(14, field("grbh"));
  put(15, field("dwbh"));
  put(16, named('s', taxOffices_, field("swjgDm")));
  put(17, named('j', agencies_, field("sbjbjgDm")));
  put(18, named('l', paymentTypes_, field("jflxDm")));
  put(19, field("sbqx"));
}

std::string FpsbRowWriter::LevyName(const std::string& zsxm, const std::string& zspm, const std::string& zszm,
                                   int level) const {
  std::string name;
  levyItems_->GetZsxmName(zsxm, zspm, zszm, level, name);
  return name;
}

}  // namespace velquor
