/*
 * Defines the columns of the persons list and turns one JSON person row into the cell texts for
 * them. The two are tied by position alone: text n belongs to column n.
 */
#include "velquor/declaration/hdsbryxx/hdsbryxx_columns.h"

#include <nlohmann/json.hpp>

#include "rtl/json_member_text.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "velquor/declaration/json_row_amount.h"
#include "velquor/core/row_names.h"

namespace velquor {

// Reordering entries here also means changing the indexes in Texts and the constants kRyxxColJmfe
// and kRyxxColYbtfe.
const std::array<RyxxColumn, kRyxxColumnCount>& RyxxColumns() {
  static const std::array<RyxxColumn, kRyxxColumnCount> columns = {{
      {"序号", 60, false},
      {"姓名", 94, false},
      {"证件类型", 108, false},
      {"证件号码", 160, false},
      {"缴费工资", 120, true},
      {"缴费基数", 120, true},
      {"费率", 70, true},
      {"应缴费额", 120, true},
      {"减免费额", 120, true},
      {"应补(退)费额", 120, true},
      {"人员编号", 114, false},
  }};
  return columns;
}

// For 7 of 1200 the count has four digits, giving "0007". A number longer than the count is kept
// whole, and a negative count is taken as 0, which means one digit.
std::string ZeroPadded(int64_t number, int64_t count) {
  const size_t digits = std::to_string(count < 0 ? 0 : count).size();
  std::string text = std::to_string(number);
  return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

RyxxRowTexts::RyxxRowTexts() { common::GetDictZjlx(documentTypes_); }

std::array<std::string, kRyxxColumnCount> RyxxRowTexts::Texts(const nlohmann::json& row, int64_t position,
                                                             int64_t count) const {
  std::array<std::string, kRyxxColumnCount> texts;
  texts[0] = ZeroPadded(position, count);
  texts[1] = rtl::JsonMemberText(row, "xm");
  const std::string zjlx = rtl::JsonMemberText(row, "zjlx");
  // The cell stays empty when the dictionary could not be had or the row carries no code.
  if (documentTypes_ && !zjlx.empty()) documentTypes_->GetName(zjlx, texts[2]);
  texts[3] = rtl::JsonMemberText(row, "zjhm");
  texts[4] = RowAmount(row, "zzgz");
  texts[5] = RowAmount(row, "jfjs");
  texts[6] = RateText(RowDouble(row, "fl"));
  texts[7] = RowAmount(row, "yjfe");
  texts[8] = RowAmount(row, "jmfe");
  texts[9] = RowAmount(row, "ybtfe");
  texts[10] = rtl::JsonMemberText(row, "grsbbm");
  return texts;
}

}  // namespace velquor
