#pragma once
// TQuilonEditEx: the extended edit of the Quillon component package. A text box whose OnChange is its own
// event, raised on every change of its text; the edit's inherited OnChange still fires after it.

#include "vcl/controls/edit.h"

namespace vcl {

class TQuilonEditEx : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  TEventSlot FindEvent(std::string_view name) override;

  // Hides the inherited event: layouts and code bind this one.
  TNotifyEvent OnChange;

protected:
  void Change() override;
};

}  // namespace vcl
