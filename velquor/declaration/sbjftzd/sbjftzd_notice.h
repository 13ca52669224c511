#pragma once
// The payment notices of the ticked declared-but-unpaid lines: the lines grouped by voucher number (a
// line joins the group whose first line has its number, groups and lines in grid order), and one
// notice's rows and totals. Offsets and actual payments count only for lines of data source "01"; the
// others show "——", and a total that no such line reached stays "——".

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

class HdsbRowNames;

struct SbjftzdRow {
  std::string xh, sbjbjg, dwbh, zsxm, zspm, jfrs, jfjs, jfbl, yjfe, ybtfe, djfe, sjfe, ssqq, ssqz;
};

struct SbjftzdNotice {
  std::string voucher;
  std::vector<SbjftzdRow> rows;
  double yjfeTotal = 0;
  double ybtfeTotal = 0;
  std::string djfeTotal = "——";
  std::string sjfeTotal = "——";
};

std::vector<std::vector<nlohmann::json>> GroupByVoucher(const std::vector<nlohmann::json>& records);
SbjftzdNotice BuildSbjftzdNotice(const std::vector<nlohmann::json>& group, HdsbRowNames& names);
// Only digits and ASCII letters make a voucher number that may name a file.
bool IsFileSafeVoucher(const std::string& voucher);
// A record member as a number: a JSON number, or a text read as one (0 when it is none).
double SbjftzdNumber(const nlohmann::json& record, const char* key);
// A record member as text; "" when absent, null or the text "null".
std::string SbjftzdText(const nlohmann::json& record, const char* key);

}  // namespace velquor
