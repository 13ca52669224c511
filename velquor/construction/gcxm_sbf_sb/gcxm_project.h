#pragma once
// The rules of a construction project's self-declaration over its project object: which entries are
// still open (a "sbrq" empty or "null"), whether the project may be declared at all, when an added
// amount may be entered and the cost edited, and how entered amounts are read. P is the project
// parameter: 0 nothing may be collected, 1 the total cost, 2 added amounts, 3 both; any other value
// counts as 0.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

inline constexpr char kAddedAmountKind[] = "02";
inline constexpr char kEnteredAmountId[] = "1";

struct GcxmOpenEntries {
  bool canCalculate = false;
  bool noOpenCostEntry = true;   // no open "01" or "05" entry
  bool openCostEntry = false;    // an open "01" entry
  bool openAddedAmount = false;  // an open "02" entry
  bool openDelay = false;
  bool closingEntry = false;     // a "05" entry, open or not
};

// The member as an array; an empty one when it is absent or no array.
const nlohmann::json& ProjectList(const nlohmann::json& project, const char* key);

int CollectMode(int parameter);
bool CollectsCost(int mode);
bool CollectsAddedAmounts(int mode);

// "sbrq" empty or "null".
bool IsOpenEntry(const nlohmann::json& entry);
GcxmOpenEntries ReadOpenEntries(const nlohmann::json& project);
// "添加" is offered.
bool OffersAddedAmount(const GcxmOpenEntries& open, int mode);

// Whether the project may be declared; each step is told to the log.
bool CanDeclareProject(const nlohmann::json& project, int mode, const std::function<void(const std::string&)>& log);

// An entered added amount: trimmed, "," removed, read as a number rounded to four decimals; 0 when it is
// no number, below 0, beyond the currency range or longer than the editor's 15 digits.
double ReadAddedAmount(const std::string& text);
// Two decimals in shortest form: 1234.5 for 1234.50, 0 for 0.
std::string ShortAmountText(double value);

}  // namespace velquor
