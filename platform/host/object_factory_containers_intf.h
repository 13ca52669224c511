#pragma once
// The in-memory containers that the host's object factory makes for the views: a set of texts, a map from
// text keys to interfaces, a list of name=value pairs and a plain list of texts. Texts compare exactly
// (case counts). Indexes count from 0 in the order entries were added; an index outside the container
// gives false and an empty out value. Conventions: debugger_intf.h.

#include <cstdint>
#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// The largest capacity a container may be asked for; the views ask for 100000. Capacity only sizes the
// container in advance: it may hold more.
constexpr int32_t kMaxContainerCapacity = 100000;

struct IStringSet : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{15C82EC4-C8C9-464B-8EB5-1AEAB0BF5838}");
  // True when the text was added, false when the set held it already.
  virtual bool Add(const std::string& text) = 0;
  virtual int32_t Count() = 0;
  // The index the text was added at, -1 when the set does not hold it.
  virtual int32_t IndexOf(const std::string& text) = 0;
  virtual void Clear() = 0;
};

struct IKeyedMap : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{51D93C99-2E42-4672-ACDC-9DCB80234006}");
  virtual int32_t Count() = 0;
  virtual bool KeyAt(int32_t index, std::string& key) = 0;
  // The value as it was put, counted (null values are kept as null).
  virtual bool ValueAt(int32_t index, rtl::ComPtr<rtl::IInterface>& value) = 0;
  // -1 when absent.
  virtual int32_t IndexOfKey(const std::string& key) = 0;
  // Adds the key with its value, or replaces the value of a key already there; the key's index.
  virtual int32_t Put(const std::string& key, rtl::IInterface* value) = 0;
};

struct INamedList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{79D1850A-9754-4EE1-880D-8324CFDA4C67}");
  virtual int32_t Count() = 0;
  virtual bool NameAt(int32_t index, std::string& name) = 0;
  virtual bool ValueAt(int32_t index, std::string& value) = 0;
  // Sets the value of the first entry of that name, or appends name=value when there is none; its index.
  virtual int32_t SetValue(const std::string& name, const std::string& value) = 0;
  // Appends the name with an empty value, also when the name is there already; the new entry's index.
  virtual int32_t AddName(const std::string& name) = 0;
  // The first entry of that name, -1 when none.
  virtual int32_t IndexOfName(const std::string& name) = 0;
};

struct IStringList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5881B5EB-F47C-49D9-A8AA-85C657B6B6BC}");
  virtual int32_t Count() = 0;
  virtual bool Item(int32_t index, std::string& text) = 0;
  // Appends the text (duplicates are kept); its index.
  virtual int32_t Add(const std::string& text) = 0;
  virtual void Clear() = 0;
  // The first entry equal to the text, -1 when none.
  virtual int32_t IndexOf(const std::string& text) = 0;
};

}  // namespace host
