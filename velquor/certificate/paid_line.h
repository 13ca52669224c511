#pragma once
// A paid fee line as the voucher grid shows it, read once from the payment manager's answer: the grid is
// written from these records, so each member of a line is looked up once per fill, not once per use.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/currency.h"

namespace velquor {

struct PaidLine {
  std::string slip;           // dzsphm, the e-tax slip number
  common::Currency amount;    // qfje, 0 when it is no number
  std::string periodStart;    // skssqq
  std::string periodEnd;      // skssqz
  std::string paidAt;         // jksj
  std::string insuranceType;  // xzlxDm
  std::string insuranceUse;   // sylxDm
  std::string levyItem;       // zsxmdm
  std::string levySubItem;    // zspmdm
};

// The lines of an answer in its order; a member that is absent or null reads as empty, a number or other
// value as its JSON text; no array reads as no lines.
std::vector<PaidLine> ReadPaidLines(const nlohmann::json& lines);

}  // namespace velquor
