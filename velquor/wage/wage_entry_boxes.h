#pragma once
// The boxes the single-person wage dialogs share: the person searched by name or id number, the former
// wage shown, the new wage typed, and the two save buttons, which only a picked person enables.

#include "controls/intelligent_search_ex.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "host/njfgz_intf.h"

namespace velquor {

struct WageEntryBoxes {
  controls::TIntelligentSearchEx& name;
  controls::TIntelligentSearchEx& idNumber;
  controls::TNuvEdit& oldWage;
  controls::TNuvEdit& newWage;
  controls::TNuvSpeedButton& save;
  controls::TNuvSpeedButton& saveContinue;
};

// The boxes of a dialog whose layout names them edtXm, edtZjhm, edtYjfgz, edtXjfgz, btnSave, btnSaveContinue.
template <class Members>
WageEntryBoxes WageEntryBoxesOf(const Members& form) {
  return {*form.edtXm, *form.edtZjhm, *form.edtYjfgz, *form.edtXjfgz, *form.btnSave, *form.btnSaveContinue};
}

// Empties the person and wage boxes (the former wage reads 0.00); the buttons follow personPicked.
void ClearWageEntry(const WageEntryBoxes& boxes, bool personPicked);
// Shows the person's name, id number and former wage and enables the buttons.
void ShowWageEntryPerson(const WageEntryBoxes& boxes, host::Injfgz_ryItem& person);

}  // namespace velquor
