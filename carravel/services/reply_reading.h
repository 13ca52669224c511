#pragma once
// Reading the "data" of a gateway reply: JSON handed on as it is, or a TaxML reply (Base64 XML, see
// carravel/system/tax_ml.h) whose "code" "00000" means success and whose record lists become JSON
// arrays. Elements the reply lacks read empty.

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace pugi {
class xml_node;
}

namespace carravel {

class TaxMlReply;

// The data parsed as JSON; rtl::Exception naming the position (never the input) when it is no JSON.
nlohmann::json ParseJsonData(const std::string& data);

// The text of the root's child of the name; "" when there is none.
std::string ReplyText(const TaxMlReply& reply, const std::string& name);

// "" when the reply's "code" is "00000", else "【code】message" (a missing code included).
std::string TaxMlCodeFailure(const TaxMlReply& reply);

// What a list makes of a child that is no element (a comment): a record without fields, or nothing.
enum class ListComments { Records, Skipped };

// One JSON object per child of the list (see ListComments); in a record, the names and texts of its
// elements (its comments skipped), a child element whose name is among nested becoming a nested array
// built the same way. An empty node gives an empty array.
nlohmann::json RecordsToJson(const pugi::xml_node& list, std::initializer_list<std::string_view> nested = {},
                             ListComments comments = ListComments::Records);

// One record of such a list: its element children's names and texts, nested lists as above.
nlohmann::json RecordObject(const pugi::xml_node& record, std::initializer_list<std::string_view> nested = {},
                            ListComments comments = ListComments::Records);

}  // namespace carravel
