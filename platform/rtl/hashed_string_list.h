#pragma once
// A string list for large lookup tables: IndexOf and IndexOfName are answered from hash tables, built
// on the first lookup after a change. Same interface and answers as StringList (the first matching
// index). A lookup may fill the tables, so a list shared between threads needs a lock even to read.

#include <string>
#include <string_view>
#include <unordered_map>

#include "rtl/string_list.h"

namespace rtl {

class HashedStringList : public StringList {
public:
  int IndexOf(std::string_view s) const override;
  int IndexOfName(std::string_view name) const override;

protected:
  void Changed() override;

private:
  using Index = std::unordered_map<std::string, int>;

  std::string Key(std::string_view text) const;
  void BuildIndexes() const;

  mutable Index lines_;
  mutable Index names_;
  mutable bool valid_ = false;
};

}  // namespace rtl
