#pragma once
// Drives forms as a person would, for tests: finds controls by name, clicks them, types into them, presses
// keys, closes forms, answers modal dialogs and waits while messages run. Every input goes through the
// input dispatcher (input_dispatcher.h), so the same events fire, in the same order, as for a person.
// What it cannot do as asked (a control that is missing, hidden, disabled or covered; a modal dialog with
// no answer) raises EDriverError. One driver at a time, on the user-interface thread:
//
//   vcl::driver::TestDriver driver;
//   driver.OnNextModal([&](vcl::TCustomForm& dialog) { driver.Click(dialog, "btnOK"); });
//   driver.Type(*form, "edtName", "Zhang San");
//   driver.Click(*form, "btnSave");
//   ASSERT_TRUE(driver.WaitUntil([&] { return saved; }, 5000));
//
// Picking and ticking depend on the control; the control's own file registers them (driver_actions.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vcl/kernel/component.h"
#include "vcl/controls/control_path.h"
#include "vcl/testing/driver_error.h"
#include "vcl/kernel/events.h"
#include "vcl/kernel/modal_answers.h"

namespace vcl {
class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;
}  // namespace vcl

namespace vcl::driver {

class TestDriver {
public:
  TestDriver();
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  // The component at path below root (control_path.h).
  TComponent& Find(TComponent& root, std::string_view path) const { return FindByPath(root, path); }
  // The same, which must be a T.
  template <class T>
  T& Find(TComponent& root, std::string_view path) const {
    TComponent& found = Find(root, path);
    T* typed = dynamic_cast<T*>(&found);
    if (!typed) throw EDriverError(std::string(path) + " is a " + found.ClassName() + ", not the class asked for");
    return *typed;
  }

  // A left click at the centre of the control, which must be showing, enabled and not covered on its form.
  // Another window lying over that point (a balloon, a popup) takes the click, as it would a person's.
  void Click(TControl& control);
  void Click(TComponent& root, std::string_view path);
  // A left click at the point of the control (its client coordinates), which must be reached as above.
  void ClickAt(TControl& control, TPoint point);
  // A left click into the cell (0-based column and row) of a grid, at the point the action registered for
  // its class finds (driver_actions.h); EDriverError when there is none or no such cell shows.
  void ClickCell(TComponent& root, std::string_view path, int column, int row);
  // Clicks the cell until its in-place editor opens, types the text in place of the cell's and leaves the
  // cell, as the action registered for the grid's class does it; EDriverError when the cell opens no editor.
  void EditCell(TComponent& root, std::string_view path, int column, int row, const std::string& text);
  void DblClick(TControl& control);
  void DblClick(TComponent& root, std::string_view path);
  // A right-button click at the centre of the control, which asks it for its context menu.
  void RightClick(TControl& control);
  void RightClick(TComponent& root, std::string_view path);

  // Presses the left button at the centre of the control, moves the pointer by (dx, dy) on the screen in a
  // few steps and releases it there, as a person drags. A form that moves under the pointer meanwhile (its
  // title dragged) still gets the steps at their screen points.
  void Drag(TControl& control, int dx, int dy);
  void Drag(TComponent& root, std::string_view path, int dx, int dy);

  // Focuses the control and types the text (UTF-8) into it, each character as key down, character and
  // key up, as typed on a US keyboard; characters no key makes arrive as the character alone.
  void Type(TWinControl& control, std::string_view text);
  void Type(TComponent& root, std::string_view path, std::string_view text);
  // A key (down, its character if it makes one, up) to the form's focused control.
  void PressKey(TCustomForm& form, uint16_t key, TShiftState shift = {});
  // The same after focusing the control.
  void PressKey(TComponent& root, std::string_view path, uint16_t key, TShiftState shift = {});
  void Focus(TWinControl& control);

  // As the close box of the form's caption does.
  void Close(TCustomForm& form);

  // Picks the item of that text, or sets the check mark, with the action registered for the control's
  // class (driver_actions.h); EDriverError when there is none.
  void Pick(TComponent& root, std::string_view path, const std::string& item);
  void Pick(TControl& control, const std::string& item);
  void Check(TComponent& root, std::string_view path, bool checked);

  // The popup menu open now; EDriverError when none is.
  TPopupMenu& OpenPopupMenu() const;
  // Chooses the entry of the open popup menu whose name or caption (as it shows, or with its accelerator
  // marks; ASCII case ignored) is item, looking into its sub-menus too: EDriverError when there is none, or the entry
  // or a menu above it is hidden or disabled.
  void PickMenuItem(const std::string& item);

  // Queues the answer for the next modal dialog shown (modal_answers.h).
  void OnNextModal(ModalAnswer answer) { modals_->Queue(std::move(answer)); }
  size_t PendingModalAnswers() const { return modals_->Pending(); }
  const std::vector<std::string>& ModalsShown() const { return modals_->Shown(); }

  // Handles messages until condition holds or timeoutMs pass on the current clock; false on time-out.
  // On a virtual clock time moves on to the next timer (or the time-out) once nothing else happens.
  bool WaitUntil(const std::function<bool()>& condition, uint32_t timeoutMs);

private:
  std::unique_ptr<TModalAnswers, Freer> modals_;
};

}  // namespace vcl::driver
