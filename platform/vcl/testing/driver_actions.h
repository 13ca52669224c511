#pragma once
// Test-driver actions that depend on the control's class: picking an item of a list or combo box,
// ticking a check box. The file of each control registers what a person does with it:
//   vcl::driver::RegisterPickAction<TComboBox>([](TestDriver& driver, TComboBox& box, const std::string& item) {
//     ...  // open the list, click the item
//   });
// A control takes the action registered for its own class or its nearest ancestor class.
// Registration and lookup happen on the user-interface thread.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rtl/class_ref.h"
#include "vcl/controls/control.h"
#include "vcl/testing/driver_error.h"

namespace vcl::driver {

class TestDriver;

// How many classes lie above cls (TObject: 0).
int ClassDepth(const rtl::ClassRef& cls);

template <class Arg>
class ControlActions {
public:
  using Action = std::function<void(TestDriver&, TControl&, Arg)>;

  // Replaces an action registered for T before.
  template <class T>
  void Register(std::function<void(TestDriver&, T&, Arg)> action) {
    const rtl::ClassRef& cls = T::StaticClass();
    Action untyped = [action = std::move(action)](TestDriver& driver, TControl& control, Arg arg) {
      T* typed = dynamic_cast<T*>(&control);
      if (!typed) throw EDriverError(control.Name() + " is not a " + T::StaticClass().ClassName());
      action(driver, *typed, std::forward<Arg>(arg));
    };
    for (Entry& entry : entries_) {
      if (entry.cls == &cls) {
        entry.action = std::move(untyped);
        return;
      }
    }
    entries_.push_back(Entry{&cls, std::move(untyped)});
  }

  // Forgets the action of the class: a library that registered one takes it back before it is unloaded.
  void Unregister(const rtl::ClassRef& cls) {
    std::erase_if(entries_, [&cls](const Entry& entry) { return entry.cls == &cls; });
  }

  // The action of the nearest class of control that has one; null when none has.
  const Action* Find(const TControl& control) const {
    const Entry* best = nullptr;
    for (const Entry& entry : entries_) {
      if (control.InheritsFrom(*entry.cls) && (!best || ClassDepth(*entry.cls) > ClassDepth(*best->cls))) {
        best = &entry;
      }
    }
    return best ? &best->action : nullptr;
  }

private:
  struct Entry {
    const rtl::ClassRef* cls;
    Action action;
  };
  std::vector<Entry> entries_;
};

// Picking the item of that text.
ControlActions<const std::string&>& PickActions();
// Setting a check mark on (true) or off.
ControlActions<bool>& CheckActions();
// Clicking the cell (column, row) of a grid.
ControlActions<std::pair<int, int>>& CellClickActions();
// Typing a text into a grid cell's in-place editor and leaving the cell.
struct CellText {
  int column;
  int row;
  std::string text;
};
ControlActions<const CellText&>& CellEditActions();

template <class T>
void RegisterPickAction(std::function<void(TestDriver&, T&, const std::string&)> action) {
  PickActions().Register<T>(std::move(action));
}

template <class T>
void RegisterCellClickAction(std::function<void(TestDriver&, T&, std::pair<int, int>)> action) {
  CellClickActions().Register<T>(std::move(action));
}

template <class T>
void RegisterCellEditAction(std::function<void(TestDriver&, T&, const CellText&)> action) {
  CellEditActions().Register<T>(std::move(action));
}

template <class T>
void RegisterCheckAction(std::function<void(TestDriver&, T&, bool)> action) {
  CheckActions().Register<T>(std::move(action));
}

}  // namespace vcl::driver
