#pragma once
// Offsets of declaration items against the company's deductible balances, in whole cents so that an
// offset plus the others of its key never passes the balance through rounding. A balance key is the
// item's agency, unit and three levy codes joined without separators.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/rcsb_mx_intf.h"

namespace velquor {

using Cents = int64_t;

// The amount in cents; amounts beyond what 64 bits hold saturate, NaN is 0.
Cents ToCents(double amount);
// "%.2f" of the cents.
std::string CentsText(Cents cents);
// The text as an amount in cents: trimmed, without ","; nothing when it is not a plain number.
std::optional<Cents> CentsOfText(const std::string& text);

std::string BalanceKey(host::IRcsbMx& item);

// The balances as the manager hands them out: "key=value" lines, a value that is no number counting 0.
class DeductibleBalances {
public:
  void Assign(const std::vector<std::string>& lines);
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear();
  bool Has(const std::string& key) const { return cents_.count(key) > 0; }
  Cents Full(const std::string& key) const;
  const std::map<std::string, Cents>& All() const { return cents_; }

private:
  std::vector<std::string> lines_;
  std::map<std::string, Cents> cents_;
};

// The automatic offset of one item in grid order against what is left of its key's balance: clears the
// item's offset and amount to pay, then offsets what the rest allows. True when the item may be offset.
bool OffsetAutomatically(host::IRcsbMx& item, bool offsetsOn, const DeductibleBalances& balances,
                         std::map<std::string, Cents>& remaining);
// The same with the item's balance key and whether its data source is "01" known beforehand.
bool OffsetAutomatically(host::IRcsbMx& item, const std::string& key, bool ownSource, bool offsetsOn,
                         const DeductibleBalances& balances, std::map<std::string, Cents>& remaining);

// What an edited offset text comes to.
struct OffsetEdit {
  enum Outcome { kSet, kCleared, kAboveItem, kAboveBalance } outcome = kCleared;
  Cents offset = 0;      // kSet: the new offset
  std::string warning;   // empty when nothing is to be told
};

// The edit of one item's offset: others = the offsets of the other offsettable items of its key.
OffsetEdit EditOffset(const std::string& text, Cents payable, Cents others, Cents balance);

// The offsets of the items other than item that may be offset ("kdj" "Y") and whose key is key; keys
// compared exactly, or without regard to case when asked.
Cents OtherOffsets(host::IRcsbMxItems& items, host::IRcsbMx& item, const std::string& key, bool anyCase);
// The edited text applied to the item (its offset and amount to pay) after the warning the edit calls for.
void ApplyOffsetEdit(host::IRcsbMx& item, const std::string& text, Cents others, const DeductibleBalances& balances);

}  // namespace velquor
