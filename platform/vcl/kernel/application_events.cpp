/*
 * Lets many components listen to application events that have room for one handler each. Making
 * the first component saves Application's handlers and installs those of a shared caster;
 * destroying the last puts the saved ones back, replacing whatever was assigned in between.
 * Meanwhile each event walks the component list from its end and then goes to the saved handler,
 * except that an exception taken by a component stops short of it. CancelDispatch ends only the
 * walk, so the saved handler still hears a cancelled message, idle or activation event.
 */
#include "vcl/kernel/application_events.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace vcl {

namespace {

// Hooks Application's events while TApplicationEvents exist and hands each event to them in turn.
class MultiCaster {
public:
  void Add(TApplicationEvents* events) {
    // Hooks only for the first component: hooking again would save the caster's own handlers as
    // the earlier ones, and an event would then call itself without end.
    if (list_.empty()) Hook();
    list_.push_back(events);
  }

  void Remove(TApplicationEvents* events) {
    list_.erase(std::remove(list_.begin(), list_.end(), events), list_.end());
    if (list_.empty()) Unhook();
  }

  void MoveToFront(TApplicationEvents* events) {
    auto it = std::find(list_.begin(), list_.end(), events);
    if (it == list_.end()) return;
    list_.erase(it);
    // The back of the list is the front of the dispatch. With A, B and C made in that order, C
    // hears first; after A is moved the order is A, C, B.
    list_.push_back(events);
  }

  void CancelDispatch() { cancelled_ = true; }

private:
  // Calls call(events) for each component, the latest first, while none cancels; a copy of the list is
  // walked, as handlers may make or free components. Returns whether any component took part.
  template <class Call>
  bool Dispatch(Call call) {
    // Cleared before the walk, so a CancelDispatch made outside a dispatch has no effect on the
    // next one.
    cancelled_ = false;
    bool anyCalled = false;
    std::vector<TApplicationEvents*> snapshot = list_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend() && !cancelled_; ++it) {
      // An earlier handler may have freed this component, so its address is looked up in the live
      // list before it is used. Components made during the walk are not in the snapshot and first
      // hear the next event.
      if (std::find(list_.begin(), list_.end(), *it) == list_.end()) continue;
      // The |= evaluates the call even when anyCalled is already true; a short-circuiting || would
      // silence the remaining components.
      anyCalled |= call(**it);
    }
    cancelled_ = false;
    return anyCalled;
  }

  void Hook() {
    saved_ = {Application->OnMessage, Application->OnIdle, Application->OnException, Application->OnActivate,
              Application->OnDeactivate};
    Application->OnMessage = [this](win::MSG& msg, bool& handled) {
      // The comma expression yields true once a handler has run, and a component without one
      // counts as not taking part. A handler that sets handled does not end the walk: later ones
      // receive the flag as it stands.
      Dispatch([&](TApplicationEvents& e) { return e.OnMessage && (e.OnMessage(msg, handled), true); });
      if (saved_.message) saved_.message(msg, handled);
    };
    Application->OnIdle = [this](TObject* sender, bool& done) {
      Dispatch([&](TApplicationEvents& e) { return e.OnIdle && (e.OnIdle(sender, done), true); });
      if (saved_.idle) saved_.idle(sender, done);
    };
    Application->OnException = [this](TObject* sender, const std::exception& error) {
      bool taken = Dispatch([&](TApplicationEvents& e) { return e.OnException && (e.OnException(sender, error), true); });
      if (taken) return;
      if (saved_.exception) {
        saved_.exception(sender, error);
      } else if (std::current_exception()) {
        throw;  // as without a handler: the exception goes on to the caller
      }
    };
    Application->OnActivate = [this](TObject* sender) { Notify(&TApplicationEvents::OnActivate, saved_.activate, sender); };
    Application->OnDeactivate = [this](TObject* sender) {
      Notify(&TApplicationEvents::OnDeactivate, saved_.deactivate, sender);
    };
  }

  // The member pointer selects the event, so activation and deactivation share one path.
  void Notify(TNotifyEvent TApplicationEvents::*event, const TNotifyEvent& saved, TObject* sender) {
    Dispatch([&](TApplicationEvents& e) { return (e.*event) && ((e.*event)(sender), true); });
    if (saved) saved(sender);
  }

  void Unhook() {
    Application->OnMessage = std::move(saved_.message);
    Application->OnIdle = std::move(saved_.idle);
    Application->OnException = std::move(saved_.exception);
    Application->OnActivate = std::move(saved_.activate);
    Application->OnDeactivate = std::move(saved_.deactivate);
    saved_ = {};
  }

  struct SavedHandlers {
    TMessageEvent message;
    TIdleEvent idle;
    TExceptionEvent exception;
    TNotifyEvent activate;
    TNotifyEvent deactivate;
  };

  std::vector<TApplicationEvents*> list_;  // the last one hears first
  SavedHandlers saved_;
  bool cancelled_ = false;
};

MultiCaster& Caster() {
  // The hooked lambdas capture this object's address, so it has to stay in one place.
  static MultiCaster caster;
  return caster;
}

}  // namespace

TApplicationEvents::TApplicationEvents(TComponent* owner) : TComponent(owner) { Caster().Add(this); }

TApplicationEvents::~TApplicationEvents() { Caster().Remove(this); }

const TComponentClass& TApplicationEvents::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TApplicationEvents>("TApplicationEvents", &TComponent::StaticClass());
  return cls;
}

TEventSlot TApplicationEvents::FindEvent(std::string_view name) {
  // Only these two events can be bound by name here; other names go to the base class.
  TEventSlot slot = FindEventSlot(name, {{"OnActivate", &OnActivate}, {"OnDeactivate", &OnDeactivate}});
  return std::holds_alternative<std::monostate>(slot) ? TComponent::FindEvent(name) : slot;
}

void TApplicationEvents::Activate() { Caster().MoveToFront(this); }

void TApplicationEvents::CancelDispatch() { Caster().CancelDispatch(); }

}  // namespace vcl
