#pragma once
// The screen: its size and work area (from the platform's system information), the cursor, the forms
// that exist and the active one.

#include <vector>

#include "vcl/kernel/component.h"
#include "vcl/kernel/cursor.h"
#include "vcl/graphics/geometry.h"
#include "win/types.h"

namespace vcl {

class TCustomForm;
class TWinControl;

class TScreen : public TComponent {
public:
  explicit TScreen(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  int Width() const;
  int Height() const;
  TRect WorkAreaRect() const;
  int WorkAreaWidth() const;
  int WorkAreaHeight() const;

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }

  // Forms in the order they were made.
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const;  // rtl::EOutOfRange outside 0..FormCount-1
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);

  TCustomForm* ActiveForm() const { return activeForm_; }
  // Deactivates the active form and activates form (null: none).
  void SetActiveForm(TCustomForm* form);
  TWinControl* ActiveControl() const;

  TNotifyEvent OnActiveFormChange;

private:
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TCursor cursor_ = crDefault;
};

extern TScreen* const Screen;

}  // namespace vcl
