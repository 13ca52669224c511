/*
 * Converts a JSON tree by recursion, taking the source apart on the way: each object member leaves
 * its map before its value is converted, so the caller's value is not usable as data afterwards.
 */
#include "rtl/ordered_json.h"

namespace rtl {

nlohmann::ordered_json ToOrderedJson(nlohmann::json&& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::object: {
      auto& members = value.get_ref<nlohmann::json::object_t&>();
      nlohmann::ordered_json object = nlohmann::ordered_json::object();
      auto& ordered = object.get_ref<nlohmann::ordered_json::object_t&>();
      ordered.reserve(members.size());
      while (!members.empty()) {
        // Extracting the node makes its key movable; through an iterator the key is const and
        // would be copied. Taking the first node each time keeps ascending order.
        auto member = members.extract(members.begin());
        ordered.emplace_back(std::move(member.key()), ToOrderedJson(std::move(member.mapped())));
      }
      return object;
    }
    case Type::array: {
      auto& elements = value.get_ref<nlohmann::json::array_t&>();
      nlohmann::ordered_json array = nlohmann::ordered_json::array();
      auto& ordered = array.get_ref<nlohmann::ordered_json::array_t&>();
      ordered.reserve(elements.size());
      for (nlohmann::json& element : elements) ordered.push_back(ToOrderedJson(std::move(element)));
      return array;
    }
    case Type::string: return std::move(value.get_ref<std::string&>());
    // Numbers, booleans and null own no memory worth moving.
    default: return nlohmann::ordered_json(value);
  }
}

}  // namespace rtl
