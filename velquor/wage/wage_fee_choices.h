#pragma once
// The fee amounts of a by-type wage entry as the grids show them: a choice's text is its first and
// second text joined by "|"; a share without choices shows "--", a selected key that is none of the
// choices shows nothing.

#include <string>
#include <utility>
#include <vector>

#include "host/njfgz_type_rows_intf.h"

namespace velquor {

struct WageFeeLine {
  std::string key;
  std::string text;
};

std::vector<WageFeeLine> WageFeeLines(host::IWageFeeOption& option);
std::string WageFeeCellText(host::IWageFeeOption& option);
// Selects the choice whose text is the line (the combo editor's pick); false, with the key emptied,
// when none is.
bool SelectWageFeeLine(host::IWageFeeOption& option, const std::string& line);

// Reads fee cell texts into buffers it keeps from one option to the next: a grid page reads thousands,
// and fresh strings for each would cost more than the reading.
class WageFeeCellReader {
public:
  // The option's cell text (as WageFeeCellText), valid until the next read.
  const std::string& Read(host::IWageFeeOption& option);
  // Whether the option last read has choices.
  bool HadChoices() const { return hadChoices_; }

private:
  bool hadChoices_ = false;
  std::string selected_, key_, first_, second_, text_;
};

}  // namespace velquor
