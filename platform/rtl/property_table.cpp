/*
 * Finds a property by its dotted path and runs its stored converters on an untyped object pointer.
 * Locate splits the path at the dots, LocateInChain climbs from a class's table to its ancestors,
 * and both carry the object pointer along so that it fits the table being searched. ReadText and
 * WriteText then check the entry's flags before calling it. Entries sit on the heap and are not
 * removed singly, so PropertyInfo pointers handed out last as long as the entries' owner.
 */
#include "rtl/property_table.h"

#include "rtl/ascii_name.h"

namespace rtl {

struct PropertyTableBase::Entry {
  PropertyInfo info;
  Reader read;
  Writer write;
  SubObject sub;
};

std::string_view PropertyKindName(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::String: return "String";
    case PropertyKind::Integer: return "Integer";
    case PropertyKind::Float: return "Float";
    case PropertyKind::Boolean: return "Boolean";
    case PropertyKind::Enum: return "Enum";
    case PropertyKind::DateTime: return "DateTime";
    case PropertyKind::Set: return "Set";
    case PropertyKind::Object: return "Object";
    case PropertyKind::Event: return "Event";
  }
  return "Unknown";
}

PropertyTableBase::PropertyTableBase(std::string className, const PropertyTableBase* parent, Upcast toParent)
    : className_(std::move(className)), parent_(parent), toParent_(toParent) {}

// Defaulted here because destroying the entries needs Entry complete, and the header only declares
// it.
PropertyTableBase::PropertyTableBase(PropertyTableBase&&) noexcept = default;
PropertyTableBase::~PropertyTableBase() = default;

void PropertyTableBase::AddProperty(PropertyInfo info, Reader read, Writer write, SubObject sub) {
  if (info.name.empty()) throw EPropertyError("A property of " + className_ + " has no name");
  // The index stored is the one the push_back below gives the entry. Only this class's own names
  // are checked, so a descendant may republish an ancestor's property.
  auto [it, added] = byName_.try_emplace(AsciiNameKey(info.name), entries_.size());
  if (!added) throw EPropertyError("Property " + info.name + " is already published by " + className_);
  // A flag stays set only when its function exists, so callers can test the flag and then call
  // without a null check.
  info.readable = info.readable && read != nullptr;
  info.writable = info.writable && write != nullptr;
  info.hasSubProperties = sub.get != nullptr && sub.table != nullptr;
  entries_.push_back(std::make_unique<Entry>(Entry{std::move(info), std::move(read), std::move(write),
                                                   std::move(sub)}));
}

const PropertyInfo* PropertyTableBase::Find(std::string_view name) const {
  std::string key = AsciiNameKey(name);
  for (const PropertyTableBase* table = this; table != nullptr; table = table->parent_) {
    auto it = table->byName_.find(key);
    if (it != table->byName_.end()) return &table->entries_[it->second]->info;
  }
  return nullptr;
}

std::vector<const PropertyInfo*> PropertyTableBase::Properties() const {
  std::vector<const PropertyTableBase*> chain;
  for (const PropertyTableBase* table = this; table != nullptr; table = table->parent_) chain.push_back(table);
  std::vector<const PropertyInfo*> list;
  std::unordered_map<std::string, size_t> position;
  // Root class first. If the parent publishes Left and Top and the child Top and Width, the list
  // is Left, the child's Top, Width: a republished property keeps its ancestor's place.
  for (auto table = chain.rbegin(); table != chain.rend(); ++table) {
    for (const auto& entry : (*table)->entries_) {
      auto [it, added] = position.try_emplace(AsciiNameKey(entry->info.name), list.size());
      if (added) {
        list.push_back(&entry->info);
      } else {
        list[it->second] = &entry->info;
      }
    }
  }
  return list;
}

PropertyTableBase::Located PropertyTableBase::LocateInChain(void* object, std::string_view name) const {
  std::string key = AsciiNameKey(name);
  for (const PropertyTableBase* table = this; table != nullptr; table = table->parent_) {
    auto it = table->byName_.find(key);
    if (it != table->byName_.end()) return {table->entries_[it->second].get(), object};
    // A base may lie at another address inside the object, so the pointer is converted before the
    // search moves to the parent's table.
    if (table->parent_ != nullptr) object = table->toParent_(object);
  }
  throw EPropertyError("Property " + std::string(name) + " does not exist in " + className_);
}

PropertyTableBase::Located PropertyTableBase::Locate(void* object, std::string_view path) const {
  const PropertyTableBase* table = this;
  for (;;) {
    size_t dot = path.find('.');
    // For "Font.Style" the first round finds "Font", steps into the object it holds and goes on
    // with "Style" in that object's table. Without a dot, substr takes the whole rest and the walk
    // ends.
    Located found = table->LocateInChain(object, path.substr(0, dot));
    if (dot == std::string_view::npos) return found;
    const Entry& owner = *found.entry;
    if (!owner.info.hasSubProperties) {
      throw EPropertyError("Property " + owner.info.name + " of " + table->className_ + " has no sub-properties");
    }
    // The getter expects the class that published it, hence found.object, which may already be
    // converted to an ancestor.
    object = owner.sub.get(found.object);
    if (object == nullptr) throw EPropertyError("Property " + owner.info.name + " holds no object");
    table = owner.sub.table;
    path = path.substr(dot + 1);
  }
}

std::string PropertyTableBase::ReadText(const void* object, std::string_view path) const {
  // Reading never changes the object; the walk only shares its pointer type with writing.
  Located found = Locate(const_cast<void*>(object), path);
  const PropertyInfo& info = found.entry->info;
  // Object properties end here when named without a sub-property, as they have no reader.
  if (!info.readable) throw EPropertyError("Property " + info.name + " cannot be read as text");
  return found.entry->read(found.object, info);
}

void PropertyTableBase::WriteText(void* object, std::string_view path, std::string_view text) const {
  Located found = Locate(object, path);
  const PropertyInfo& info = found.entry->info;
  if (!info.writable) throw EPropertyError("Property " + info.name + " is read-only");
  try {
    found.entry->write(found.object, info, text);
  } catch (const EConvertError& error) {
    // Rethrown with the property's name, since the converter sees only the text.
    throw EConvertError("Property " + info.name + ": " + error.Message());
  }
}

}  // namespace rtl
