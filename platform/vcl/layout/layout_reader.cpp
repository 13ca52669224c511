/*
 * Turns a parsed layout tree into live components under one root. Read walks the tree depth first:
 * CreateComponent makes, names, binds and parents an object, then its properties are read, then
 * its children. Component references are queued in fixups_ while walking and written once the
 * whole tree exists; after that the root's members are checked and Loaded runs. The lists loaded_,
 * fixups_ and boundMembers_ only grow, so a reader is meant for one Read. Errors from the steps
 * are passed to Fail, which adds the file name and line.
 */
#include "vcl/layout/layout_reader.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "rtl/ascii_name.h"
#include "rtl/property_table.h"
#include "vcl/controls/control.h"
#include "vcl/layout/layout_bindings.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_property.h"
#include "vcl/controls/win_control.h"
#include "vcl/kernel/component_label.h"

namespace vcl {

namespace {

// "Name", then "Name_1", "Name_2" ... until no other component of owner holds it.
std::string UniqueName(const TComponent& component, const std::string& name) {
  // The component itself does not count as a holder, so it may keep its own name. Without an owner
  // nothing can clash and the name comes back unchanged. With Form1 and Form1_1 held by others,
  // the result is Form1_2.
  const TComponent* owner = component.Owner();
  auto taken = [&](const std::string& candidate) {
    const TComponent* holder = owner ? owner->FindComponent(candidate) : nullptr;
    return holder && holder != &component;
  };
  std::string unique = name;
  for (int i = 1; taken(unique); ++i) unique = name + "_" + std::to_string(i);
  return unique;
}

// A handler name of "nil" clears the event.
bool ClearsEvent(const std::string& handlerName) { return rtl::SameAsciiName(handlerName, "nil"); }

// The slot holds a pointer to the event, so copying the alternative still clears the event itself.
// The empty alternative is no pointer and is skipped at compile time.
void ClearEvent(const TEventSlot& slot) {
  std::visit(
      [](auto alternative) {
        if constexpr (std::is_pointer_v<decltype(alternative)>) *alternative = {};
      },
      slot);
}

}  // namespace

LayoutReader::LayoutReader(const rtl::ClassRegistry& registry, std::string fileName)
    : registry_(registry), fileName_(std::move(fileName)) {}

void LayoutReader::Fail(int line, const std::string& reason) const { throw ELayoutError(fileName_, line, reason); }

// The order matters: the root enters loaded_ first so that its Loaded runs first, fixups wait
// until the children exist, and members are checked before any Loaded runs. fixups_ points into
// layout, which must stay unchanged until ResolveFixups is done. When the root is no
// TLayoutBindings, no member is bound and any handler name except nil fails.
void LayoutReader::Read(TComponent& root, const LayoutObject& layout) {
  root_ = &root;
  bindings_ = dynamic_cast<TLayoutBindings*>(&root);
  root.BeginLoading();
  loaded_.push_back(&root);
  NameRoot(root, layout.name);
  ReadProperties(root, layout);
  ReadChildren(root, layout, root);
  ResolveFixups();
  CheckMembersBound(layout);
  CallLoaded();
}

// A name the root already has wins over the layout's.
void LayoutReader::NameRoot(TComponent& root, const std::string& name) {
  if (name.empty() || !root.Name().empty()) return;
  root.SetName(UniqueName(root, name));
}

void LayoutReader::ReadChildren(TComponent& container, const LayoutObject& object, TComponent& lookupOwner) {
  for (const LayoutObject& child : object.children) ReadChild(container, child, lookupOwner);
}

// lookupOwner is the component whose own components "inherited" objects are searched in. It starts
// as the root and becomes the frame below an "inline" object: for Edit1 inherited inside inline
// Frame1, the search is in Frame1, not in the root. Inherited objects are changed in place, so
// they are neither created, bound nor added to loaded_ here.
void LayoutReader::ReadChild(TComponent& container, const LayoutObject& object, TComponent& lookupOwner) {
  if (object.kind == LayoutObjectKind::Inherited) {
    // A change to a component that the inline frame made from its own layout.
    TComponent* existing = lookupOwner.FindComponent(object.name);
    if (!existing) {
      Fail(object.line, "inherited object '" + object.name + "' is not in " + NameOrClassName(lookupOwner));
    }
    ReadProperties(*existing, object);
    ReadChildren(*existing, object, lookupOwner);
    return;
  }
  TComponent& component = CreateComponent(container, object);
  ReadProperties(component, object);
  ReadChildren(component, object, object.kind == LayoutObjectKind::Inline ? component : lookupOwner);
}

TComponent& LayoutReader::CreateComponent(TComponent& container, const LayoutObject& object) {
  const rtl::ClassRef* cls = registry_.Find(object.className);
  if (!cls) Fail(object.line, "class " + object.className + " is not registered");
  // A registered class may still be no component class, or be abstract; both are refused here,
  // before Create is tried.
  const TComponentClass* componentClass = cls->As<TComponent, TComponent*>();
  if (!componentClass || componentClass->IsAbstract()) {
    Fail(object.line, "class " + object.className + " cannot be created by a layout");
  }
  TComponent* component = nullptr;
  try {
    component = componentClass->Create(root_);
  } catch (const ELayoutError&) {
    throw;  // an inline frame's own layout: it names its own file
  } catch (const rtl::Exception& e) {
    Fail(object.line, "creating " + object.className + ": " + e.Message());
  }
  // Loading begins before the name, parent and properties are set, so that the component sees them
  // all as part of loading.
  component->BeginLoading();
  loaded_.push_back(component);
  if (!object.name.empty()) {
    try {
      component->SetName(object.name);
    } catch (const rtl::Exception& e) {
      Fail(object.line, e.Message());
    }
    BindMember(*component, object);
  }
  // Controls need a windowed parent, other components take any container. The parent is set before
  // ReadChild reads the properties.
  if (auto* control = dynamic_cast<TControl*>(component)) {
    auto* parent = dynamic_cast<TWinControl*>(&container);
    if (!parent) {
      Fail(object.line, NameOrClassName(container) + " (" + container.ClassName() + ") cannot hold controls");
    }
    control->SetParent(parent);
  } else {
    component->SetParentComponent(&container);
  }
  return *component;
}

// A name without a matching member is no error; a member of another class is. The key recorded
// here is what CheckMembersBound looks for, so it must be formed the same way as the keys of
// Members().
void LayoutReader::BindMember(TComponent& component, const LayoutObject& object) {
  if (!bindings_) return;
  const TLayoutBindings::Member* member = bindings_->FindMember(object.name);
  if (!member) return;
  if (!member->assign(component)) {
    Fail(object.line, "member " + member->name + " of " + root_->ClassName() + " is a " + member->expectedClass +
                          ", the layout makes a " + component.ClassName());
  }
  boundMembers_.push_back(rtl::AsciiNameKey(object.name));
}

// The order of the handlers matters: an ELayoutError already carries its place and passes
// unchanged, and ELayoutItemError must come before its base rtl::Exception, or the item's own line
// would be replaced by the property's.
void LayoutReader::ReadProperties(TComponent& component, const LayoutObject& object) {
  for (const LayoutProperty& property : object.properties) {
    try {
      ReadProperty(component, property);
    } catch (const ELayoutError&) {
      throw;
    } catch (const ELayoutItemError& e) {
      Fail(e.Line(), NameOrClassName(component) + "." + property.path + ": " + e.Message());
    } catch (const rtl::Exception& e) {
      Fail(property.line, NameOrClassName(component) + "." + property.path + ": " + e.Message());
    }
  }
}

// Events are tried first, because a handler name is an identifier just as a component reference
// is.
void LayoutReader::ReadProperty(TComponent& component, const LayoutProperty& property) {
  TEventSlot slot = component.FindEvent(property.path);
  if (!std::holds_alternative<std::monostate>(slot)) {
    BindEvent(component, property, slot);
  } else if (IsReference(component, property)) {
    fixups_.push_back({&component, &property});
  } else {
    WriteLayoutProperty(component, property.path, property.value);
  }
}

// The name nil is dealt with before the lookup, so it works even for a root without bindings.
void LayoutReader::BindEvent(TComponent& component, const LayoutProperty& property, const TEventSlot& slot) {
  if (!property.value.Is(LayoutValueKind::Identifier)) {
    Fail(property.line, NameOrClassName(component) + "." + property.path + ": an event takes a handler name");
  }
  const std::string& name = property.value.AsIdentifier();
  if (ClearsEvent(name)) {
    ClearEvent(slot);
    return;
  }
  const TLayoutBindings::Handler* handler = bindings_ ? bindings_->FindHandler(name) : nullptr;
  if (!handler) {
    Fail(property.line, root_->ClassName() + " has no handler " + name + " for " + NameOrClassName(component) + "." +
                            property.path);
  }
  if (!handler->assign(slot)) {
    Fail(property.line, "handler " + name + " is a " + handler->eventType + ", " + NameOrClassName(component) + "." +
                            property.path + " is a " + std::string(EventTypeName(slot)));
  }
}

// A published reference to another component by name, which may stand later in the file.
bool LayoutReader::IsReference(TComponent& component, const LayoutProperty& property) const {
  // Only an identifier given to an object property without subproperties counts. An unknown
  // property answers false and goes to WriteLayoutProperty, which reports it.
  if (!property.value.Is(LayoutValueKind::Identifier)) return false;
  const rtl::PropertyInfo* info = component.Properties().Table().Find(property.path);
  return info && info->kind == rtl::PropertyKind::Object && !info->hasSubProperties;
}

// Runs in the order the references were read, and reports a failure at the property's own line.
void LayoutReader::ResolveFixups() {
  for (const Fixup& fixup : fixups_) {
    try {
      WriteLayoutProperty(*fixup.component, fixup.property->path, fixup.property->value);
    } catch (const rtl::Exception& e) {
      Fail(fixup.property->line, NameOrClassName(*fixup.component) + "." + fixup.property->path + ": " + e.Message());
    }
  }
}

// The reverse of BindMember: each member the root declares must have been bound, else the error is
// placed at the layout's first object.
void LayoutReader::CheckMembersBound(const LayoutObject& layout) const {
  if (!bindings_) return;
  for (const auto& [key, member] : bindings_->Members()) {
    if (std::find(boundMembers_.begin(), boundMembers_.end(), key) == boundMembers_.end()) {
      Fail(layout.line, "member " + member.name + " of " + root_->ClassName() + " has no object in the layout");
    }
  }
}

void LayoutReader::CallLoaded() {
  for (TComponent* component : loaded_) {
    try {
      component->Loaded();
    } catch (const rtl::Exception& e) {
      Fail(0, NameOrClassName(*component) + " could not finish loading: " + e.Message());
    }
  }
}

}  // namespace vcl
