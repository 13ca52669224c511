#pragma once
// Reads a complete layout (inheritance already merged) into its root component, as the original streamed
// a form in:
//   - the root's properties are set on it, and it takes the layout's name (made unique among its owner's
//     components, Name_1, Name_2 ..., when another holds it);
//   - each child object is created from the class registry by its class name, owned by the root, named,
//     bound to the root's member of that name (TLayoutBindings), parented to the object that holds it in
//     the file, and given its properties in file order;
//   - "inline" objects are frames that bring their own layout; the "inherited" objects inside them change
//     the frame's own components;
//   - events are bound to the root's handlers by name; references to other components (ActiveControl =
//     Edit1) are set once every object exists;
//   - the root and every object created are csLoading throughout, and Loaded is called on each afterwards,
//     the root first, then in creation order.
// Every failure is an ELayoutError naming the file and line: an unknown class or property, a value a
// property does not take, an unknown handler or one of another event type, a member of another class, a
// member the layout has no object for.

#include <string>
#include <vector>

#include "rtl/class_registry.h"
#include "vcl/kernel/component.h"
#include "vcl/layout/layout_object.h"

namespace vcl {

class TLayoutBindings;

class LayoutReader {
public:
  // fileName names the layout in errors.
  LayoutReader(const rtl::ClassRegistry& registry, std::string fileName);

  void Read(TComponent& root, const LayoutObject& layout);

private:
  struct Fixup {
    TComponent* component;
    const LayoutProperty* property;
  };

  void NameRoot(TComponent& root, const std::string& name);
  void ReadChild(TComponent& container, const LayoutObject& object, TComponent& lookupOwner);
  void ReadChildren(TComponent& container, const LayoutObject& object, TComponent& lookupOwner);
  TComponent& CreateComponent(TComponent& container, const LayoutObject& object);
  void BindMember(TComponent& component, const LayoutObject& object);
  void ReadProperties(TComponent& component, const LayoutObject& object);
  void ReadProperty(TComponent& component, const LayoutProperty& property);
  void BindEvent(TComponent& component, const LayoutProperty& property, const TEventSlot& slot);
  bool IsReference(TComponent& component, const LayoutProperty& property) const;
  void ResolveFixups();
  void CheckMembersBound(const LayoutObject& layout) const;
  void CallLoaded();
  [[noreturn]] void Fail(int line, const std::string& reason) const;

  const rtl::ClassRegistry& registry_;
  std::string fileName_;
  TComponent* root_ = nullptr;
  TLayoutBindings* bindings_ = nullptr;
  std::vector<TComponent*> loaded_;
  std::vector<Fixup> fixups_;
  std::vector<std::string> boundMembers_;
};

}  // namespace vcl
