/*
 * JSON values are kept as a tree of shared nodes, all of one class with a type tag. SuperParse
 * lets nlohmann::json read the text, then FromJson rebuilds the result node by node; printing goes
 * the other way, through ToJson and dump. The nlohmann tree is a passing form in both directions,
 * while the nodes hold the lasting state. Getters hand out the stored child pointers themselves,
 * so a change made through one holder shows in the others.
 */
#include "rtl/super_object.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "rtl/interfaced_object.h"
#include "rtl/json_parse.h"

namespace rtl {

namespace {

// The type is set at construction and does not change, and only the field belonging to it is
// filled. The container setters check the type, so members_ stays empty in a non-object and items_
// in a non-array; that is why GetO and Length need no type test.
class SuperValue : public InterfacedObject<ISuperObject> {
public:
  explicit SuperValue(SuperType type) : type_(type) {}

  SuperType DataType() override { return type_; }

  ComPtr<ISuperObject> GetO(const std::string& name) override {
    const auto found = members_.find(name);
    return found == members_.end() ? ComPtr<ISuperObject>() : found->second;
  }
  void SetO(const std::string& name, const ComPtr<ISuperObject>& value) override {
    if (type_ != SuperType::kObject) return;
    if (value) {
      members_[name] = value;
    } else {
      // Removes the member instead of storing a null, unlike PutItem and AddItem, which keep a
      // null as an element.
      members_.erase(name);
    }
  }
  std::string GetS(const std::string& name) override {
    const ComPtr<ISuperObject> member = GetO(name);
    // The kNull test matters because AsString of a JSON null is the text "null", whereas a null
    // member has to read as "".
    return member && member->DataType() != SuperType::kNull ? member->AsString() : std::string();
  }
  void SetS(const std::string& name, const std::string& value) override { SetO(name, NewSuperString(value)); }
  std::string AsString() override { return type_ == SuperType::kString ? text_ : AsJson(false, false); }
  std::string AsJson(bool indent, bool escape) override {
    return ToJson().dump(indent ? 2 : -1, ' ', escape, nlohmann::json::error_handler_t::replace);
  }
  int32_t Length() override { return static_cast<int32_t>(items_.size()); }
  ComPtr<ISuperObject> GetItem(int32_t index) override {
    // Null stands for an index out of range and also for an element stored as null. A null read
    // from JSON text is different: it is a node of type kNull.
    return InRange(index) ? items_[static_cast<size_t>(index)] : ComPtr<ISuperObject>();
  }
  void PutItem(int32_t index, const ComPtr<ISuperObject>& value) override {
    if (InRange(index)) items_[static_cast<size_t>(index)] = value;
  }
  void InsertItem(int32_t index, const ComPtr<ISuperObject>& value) override {
    // An index equal to Length() is allowed and appends.
    if (type_ != SuperType::kArray || index < 0 || index > Length()) return;
    items_.insert(items_.begin() + index, value);
  }
  void AddItem(const ComPtr<ISuperObject>& value) override {
    if (type_ == SuperType::kArray) items_.push_back(value);
  }
  void DeleteItem(int32_t index) override {
    if (InRange(index)) items_.erase(items_.begin() + index);
  }
  int64_t SaveTo(const std::string& fileName, bool indent, bool escape) override {
    const std::string text = AsJson(indent, escape);
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    // A failed open also ends here, since writing to such a stream fails. The explicit flush
    // brings out errors of buffered bytes, which the destructor would hide.
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush()) return -1;
    return static_cast<int64_t>(text.size());
  }

  // Builds a separate nlohmann tree by recursion through JsonOf, so changing the result does not
  // touch the nodes.
  nlohmann::json ToJson() const {
    switch (type_) {
      case SuperType::kNull: return nullptr;
      case SuperType::kBoolean: return boolean_;
      case SuperType::kInteger: return integer_;
      case SuperType::kDouble: return real_;
      case SuperType::kString: return text_;
      case SuperType::kObject: {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [name, value] : members_) object[name] = JsonOf(value);
        return object;
      }
      case SuperType::kArray: {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& value : items_) array.push_back(JsonOf(value));
        return array;
      }
    }
    return nullptr;
  }

  static ComPtr<ISuperObject> FromJson(const nlohmann::json& json, int depth);

private:
  static nlohmann::json JsonOf(const ComPtr<ISuperObject>& value) {
    // The cast relies on each ISuperObject put into a tree being a SuperValue; another
    // implementation of the interface could not be stored here.
    return value ? static_cast<SuperValue*>(value.Get())->ToJson() : nlohmann::json(nullptr);
  }
  bool InRange(int32_t index) const {
    return type_ == SuperType::kArray && index >= 0 && static_cast<size_t>(index) < items_.size();
  }

  SuperType type_;
  bool boolean_ = false;
  int64_t integer_ = 0;
  double real_ = 0;
  std::string text_;
  std::map<std::string, ComPtr<ISuperObject>> members_;
  std::vector<ComPtr<ISuperObject>> items_;
};

// A null result means only that the nesting went beyond kMaxJsonDepth, as JSON null becomes a
// kNull node. One child that is too deep therefore makes each level above return null, and the
// whole text is refused instead of being cut short.
ComPtr<ISuperObject> SuperValue::FromJson(const nlohmann::json& json, int depth) {
  if (depth > kMaxJsonDepth) return nullptr;
  ComPtr<SuperValue> value;
  switch (json.type()) {
    case nlohmann::json::value_t::boolean:
      value = MakeCom<SuperValue>(SuperType::kBoolean);
      value->boolean_ = json.get<bool>();
      break;
    case nlohmann::json::value_t::number_integer:
    // The parser gives non-negative integers the unsigned type and negative ones the signed type;
    // both become kInteger.
    case nlohmann::json::value_t::number_unsigned:
      value = MakeCom<SuperValue>(SuperType::kInteger);
      value->integer_ = json.get<int64_t>();
      break;
    case nlohmann::json::value_t::number_float:
      value = MakeCom<SuperValue>(SuperType::kDouble);
      value->real_ = json.get<double>();
      break;
    case nlohmann::json::value_t::string:
      value = MakeCom<SuperValue>(SuperType::kString);
      value->text_ = json.get<std::string>();
      break;
    case nlohmann::json::value_t::object:
      value = MakeCom<SuperValue>(SuperType::kObject);
      for (const auto& [name, member] : json.items()) {
        ComPtr<ISuperObject> child = FromJson(member, depth + 1);
        if (!child) return nullptr;
        value->members_[name] = child;
      }
      break;
    case nlohmann::json::value_t::array:
      value = MakeCom<SuperValue>(SuperType::kArray);
      for (const auto& item : json) {
        ComPtr<ISuperObject> child = FromJson(item, depth + 1);
        if (!child) return nullptr;
        value->items_.push_back(child);
      }
      break;
    default: value = MakeCom<SuperValue>(SuperType::kNull); break;
  }
  return ComPtr<ISuperObject>(value.Get());
}

}  // namespace

ComPtr<ISuperObject> SuperParse(const std::string& text, bool strict) {
  // With exceptions turned off, a syntax error comes back as a discarded value. The last argument
  // tells the parser to skip comments, so strict turns them into errors.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false, !strict);
  if (json.is_discarded()) return nullptr;
  return SuperValue::FromJson(json, 0);
}

ComPtr<ISuperObject> SuperParseFile(const std::string& fileName, bool strict) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return nullptr;
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file gives empty text, which is no JSON, so the result is null as for an unreadable
  // file.
  return SuperParse(text.str(), strict);
}

ComPtr<ISuperObject> NewSuperObject() { return ComPtr<ISuperObject>(MakeCom<SuperValue>(SuperType::kObject).Get()); }
ComPtr<ISuperObject> NewSuperArray() { return ComPtr<ISuperObject>(MakeCom<SuperValue>(SuperType::kArray).Get()); }

ComPtr<ISuperObject> NewSuperString(const std::string& text) {
  // Going through JSON text quotes and escapes the string, then parses it back: a"b becomes "a\"b"
  // and is stored as a"b. Invalid UTF-8 is replaced by U+FFFD on the way, so the stored text, also
  // that set by SetS, can differ from the input.
  return SuperParse(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace rtl
