#pragma once
// The named members of the objects at one level of a JSON text, read in one pass without a tree: a reply
// of many megabytes costs its text and the members' texts, not a parsed copy of itself several times its
// size (json_events.h). A member reads as the JSON library's readers show it: a string as it is, any other value as its
// compact JSON text (json_text.h).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace carravel {

struct MemberText {
  bool present = false;
  bool null = false;  // a JSON null, whose text is "null"
  std::string text;
};

// The kind of a text's top value.
enum class JsonTop { kObject, kArray, kOther };

struct ObjectLevel {
  // 1: the text's top object; 2: the objects of the text's top array.
  int level = 1;
  // The members wanted, in the order their texts are handed over.
  std::span<const std::string_view> names;
  // Called at the end of each object of the level with the wanted members' texts (taken over freely).
  std::function<void(std::vector<MemberText>& members)> onObject;
};

// The member's text taken over; "" for an absent member or a JSON null, as lists show them.
std::string ShownText(MemberText& member);

// Reads the text and returns the kind of its top value; the objects of the level are handed over only
// when the top value is an object (level 1) or an array (level 2). A text that is no JSON, or nests too
// deep, raises as ReadJsonEvents does (json_events.h).
JsonTop ReadObjectMemberTexts(std::string_view text, const ObjectLevel& read);

}  // namespace carravel
