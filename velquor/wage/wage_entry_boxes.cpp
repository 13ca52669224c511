/*
 * Puts the entry boxes into one of two states, cleared or showing a picked person, and sets both
 * save buttons to match.
 */
#include "velquor/wage/wage_entry_boxes.h"

#include <string>

#include "common/amount_text.h"
#include "velquor/wage/wage_amount_text.h"

namespace velquor {

void ClearWageEntry(const WageEntryBoxes& boxes, bool personPicked) {
  boxes.name.SetText("");
  boxes.idNumber.SetText("");
  boxes.oldWage.SetText(common::PlainAmountText(0.0));
  boxes.newWage.SetText("");
  boxes.save.SetEnabled(personPicked);
  boxes.saveContinue.SetEnabled(personPicked);
}

// The new wage box is not touched, so a wage typed for an earlier person stays unless
// ClearWageEntry runs first.
void ShowWageEntryPerson(const WageEntryBoxes& boxes, host::Injfgz_ryItem& person) {
  std::string name, idNumber;
  person.GetName(name);
  person.GetIdNumber(idNumber);
  boxes.name.SetText(name);
  boxes.idNumber.SetText(idNumber);
  boxes.oldWage.SetText(OldWageText(person.GetOldWage()));
  boxes.save.SetEnabled(true);
  boxes.saveContinue.SetEnabled(true);
}

}  // namespace velquor
