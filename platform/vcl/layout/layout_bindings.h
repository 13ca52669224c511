#pragma once
// What a form (or frame) class offers its layout: the member fields that receive the components the
// layout creates, by the components' names, and the handlers that the layout's events name
// ("OnClick = btnOKClick"). A form derives from TLayoutBindings beside its form class and fills both
// tables in its constructor, before the layout is read:
//
//   class TLoginForm : public vcl::TForm, public vcl::TLayoutBindings {
//   public:
//     explicit TLoginForm(vcl::TComponent* owner) : TForm(owner) {
//       BindMember("btnOK", btnOK);
//       RegisterHandler("btnOKClick", &TLoginForm::btnOKClick);
//     }
//     vcl::TButton* btnOK = nullptr;
//     void btnOKClick(vcl::TObject* sender);
//   };
//
// Names ignore ASCII case, as the layout's names do.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "vcl/kernel/component.h"
#include "vcl/kernel/events.h"

namespace vcl {

// The name of an event type ("TNotifyEvent") by the slot that holds it.
std::string_view EventTypeName(const TEventSlot& slot);

class TLayoutBindings {
public:
  struct Member {
    std::string name;           // as registered
    std::string expectedClass;  // the field's class, for messages
    std::function<bool(TComponent&)> assign;  // false when the component is not of the field's class
  };
  struct Handler {
    std::string eventType;                          // "TNotifyEvent"
    std::function<bool(const TEventSlot&)> assign;  // false when the slot holds another event type
  };

  TLayoutBindings() = default;
  virtual ~TLayoutBindings();
  TLayoutBindings(const TLayoutBindings&) = delete;
  TLayoutBindings& operator=(const TLayoutBindings&) = delete;

  // The component the layout names `name` goes to field; it must be a T.
  template <class T>
  void BindMember(std::string name, T*& field) {
    static_assert(std::is_base_of_v<TComponent, T>, "members bound by a layout are components");
    T** target = &field;
    AddMember(Member{std::move(name), T::StaticClass().ClassName(), [target](TComponent& component) {
                       T* typed = dynamic_cast<T*>(&component);
                       if (!typed) return false;
                       *target = typed;
                       return true;
                     }});
  }

  // A method of this form class as the handler `name`; the event that names it must have the method's
  // parameters.
  template <class F, class... Args>
  void RegisterHandler(std::string name, void (F::*method)(Args...)) {
    F* self = dynamic_cast<F*>(this);
    if (!self) ThrowNotOwnMethod(name);
    RegisterHandler(std::move(name), std::function<void(Args...)>([self, method](Args... args) {
                      (self->*method)(std::forward<Args>(args)...);
                    }));
  }

  // The handler a layout names, as the glue generated from the layout registers it: a form's layout
  // written over its base form's may name a handler the base form's layout registered already, which
  // then stays (a derived form overrides the method, not the registration).
  template <class F, class... Args>
  void BindLayoutHandler(std::string name, void (F::*method)(Args...)) {
    if (!FindHandler(name)) RegisterHandler(std::move(name), method);
  }

  // Any callable of an event type (TNotifyEvent, TCloseEvent ...) as the handler `name`.
  template <class... Args>
  void RegisterHandler(std::string name, std::function<void(Args...)> handler) {
    using Event = std::function<void(Args...)>;
    AddHandler(std::move(name), Handler{std::string(EventTypeName(TEventSlot(static_cast<Event*>(nullptr)))),
                                        [handler](const TEventSlot& slot) {
                                          Event* const* event = std::get_if<Event*>(&slot);
                                          if (!event) return false;
                                          **event = handler;
                                          return true;
                                        }});
  }

  // Null when nothing is registered under the name.
  const Member* FindMember(std::string_view name) const;
  const Handler* FindHandler(std::string_view name) const;
  const std::map<std::string, Member>& Members() const { return members_; }  // by AsciiNameKey
  bool Empty() const { return members_.empty() && handlers_.empty(); }

private:
  void AddMember(Member member);
  void AddHandler(std::string name, Handler handler);
  [[noreturn]] static void ThrowNotOwnMethod(const std::string& name);

  std::map<std::string, Member> members_;    // by AsciiNameKey(name)
  std::map<std::string, Handler> handlers_;  // by AsciiNameKey(name)
};

}  // namespace vcl
