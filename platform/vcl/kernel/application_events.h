#pragma once
// TApplicationEvents: a component through which a form hears the global Application's events. While
// any of them exists, Application's OnMessage, OnIdle, OnException, OnActivate and OnDeactivate pass
// each event to every TApplicationEvents, the most recently made (or Activated) first, until one
// calls CancelDispatch; then to whatever handler Application had before the first one was made. An
// exception that no OnException takes goes on as if none were there.

#include <string_view>

#include "vcl/kernel/application.h"
#include "vcl/kernel/component.h"

namespace vcl {

class TApplicationEvents : public TComponent {
public:
  explicit TApplicationEvents(TComponent* owner);
  ~TApplicationEvents() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  TEventSlot FindEvent(std::string_view name) override;

  // Makes this component the first to hear the events.
  void Activate();
  // Stops the event being dispatched to the components after this one.
  void CancelDispatch();

  TMessageEvent OnMessage;
  TIdleEvent OnIdle;
  TExceptionEvent OnException;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
};

}  // namespace vcl
