#pragma once
// The levy-period control table: per social-insurance agency code (or "all"), the records that limit a
// function to a period of days in each month. The declaration view creates the table and the service
// fills it across the plug-in boundary, so both sides know its type; the table owns the records.

#include <string>
#include <vector>

#include "common/hash_table.h"

namespace common {

struct TZqkzxx {
  std::string menu_dm;
  std::string dwxz_dm;
  std::string sjly_dm;    // the check looks for the caller's code inside it
  std::string sbjbjg_dm;  // "all" for the gateway's "null"
  std::string zq;         // "[" start "," end "]"
  std::string yxbz;
};

// The records of one agency code, in the order they arrived.
class TZqkzObj {
public:
  void Add(TZqkzxx record) { records_.push_back(std::move(record)); }
  const std::vector<TZqkzxx>& Records() const { return records_; }

private:
  std::vector<TZqkzxx> records_;
};

// A class of its own rather than an alias, so that interfaces can name it by a forward declaration.
class TZqkzHashTable final : public THashTable<TZqkzObj> {
public:
  using THashTable<TZqkzObj>::THashTable;
};

}  // namespace common
