#pragma once
// TComponent: the owner tree (an owner frees what it owns), names unique among an owner's components,
// free notifications, Tag and the component state. Class references of components make objects from an
// owner: ComponentClass("TMyForm", &TForm::StaticClass()) or MakeComponentClass<TMyForm>(...).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/class_ref.h"
#include "vcl/kernel/enum_set.h"
#include "vcl/kernel/events.h"
#include "vcl/kernel/object.h"

namespace vcl {

class TComponent;

// Class references whose objects are made from an owner; Create runs AfterConstruction as well.
using TComponentClass = rtl::TypedClassRef<TComponent, TComponent*>;

template <class T>
TComponentClass MakeComponentClass(std::string name, const rtl::ClassRef* parent) {
  return TComponentClass(std::move(name), parent, [](TComponent* owner) -> TComponent* {
    return vcl::Create<T>(owner);
  });
}

class EComponentError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

enum TOperation : uint8_t { opInsert, opRemove };
enum TComponentStateItem : uint8_t { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = EnumSet<TComponentStateItem>;

// Letters, digits and '_', not starting with a digit.
bool IsValidIdent(std::string_view name);

class TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TComponent>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // EComponentError for a name that is not an identifier or that another component of the owner holds.
  virtual void SetName(const std::string& name);
  intptr_t Tag() const { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;  // rtl::EOutOfRange outside 0..ComponentCount-1
  int ComponentIndex() const;               // position in the owner's list; -1 without owner
  // The owned component of that name (ASCII case ignored), or null.
  TComponent* FindComponent(std::string_view name) const;
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Frees every owned component, the last first.
  void DestroyComponents();

  // Both sides learn (Notification with opRemove) when the other is freed.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  TComponentState ComponentState() const { return state_; }
  // A layout is read into this component: csLoading until Loaded.
  void BeginLoading() { state_.Include(csLoading); }
  virtual void Loaded() { state_.Exclude(csLoading); }
  // Marks the component as being destroyed (csDestroying), for it and what it owns.
  void Destroying();

  void BeforeDestruction() override { Destroying(); }

  // The event named name ("OnClick"), for binding handlers by name; monostate when there is none.
  virtual TEventSlot FindEvent(std::string_view name);
  // A layout nests this component in parent, which is no control (a menu item in its menu); the base
  // ignores it.
  virtual void SetParentComponent(TComponent* /*parent*/) {}

protected:
  // component is inserted into or removed from this owner, or (opRemove) is being freed and was linked
  // by FreeNotification. The base forgets the free-notification link and tells the owned components: of
  // a removal all of them, of an insertion those that asked to hear it.
  virtual void Notification(TComponent* component, TOperation operation);
  // From now on this component hears of components inserted into its owner. Few need it, and telling
  // every sibling of every insertion made filling an owner quadratic.
  void HearInserts();

private:
  void ValidateRename(const TComponent* component, std::string_view newName) const;
  void Forget(TComponent* component);
  void ForgetFreeNotify(TComponent* component);
  void NotifyFreeNotifies();

  TComponent* owner_ = nullptr;
  std::string name_;
  intptr_t tag_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;
  // Owned components by name (ASCII case folded), so that naming a thousand controls is not quadratic.
  std::unordered_map<std::string, TComponent*> componentsByName_;
  std::vector<TComponent*> freeNotifies_;
  bool hearsInserts_ = false;
  int insertHearers_ = 0;  // owned components that hear insertions
};

}  // namespace vcl
