/*
 * Turns reply data into JSON for the services: either parsed directly, or built from the XML tree
 * of a TaxML reply. The list reader and the single-record reader share one record builder, and
 * that builder calls the list reader back for nested lists. The XML values are all kept as text,
 * with no conversion to numbers.
 */
#include "carravel/services/reply_reading.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/system/tax_ml.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace carravel {

nlohmann::json ParseJsonData(const std::string& data) {
  try {
    return rtl::ParseJson(data);
  } catch (const rtl::EConvertError& e) {
    throw rtl::Exception("返回报文不是JSON：" + std::string(e.what()));
  }
}

std::string ReplyText(const TaxMlReply& reply, const std::string& name) { return reply.Node(name).text().get(); }

std::string TaxMlCodeFailure(const TaxMlReply& reply) {
  const std::string code = ReplyText(reply, "code");
  // The match is exact. A reply without a code and with the message "x" gives "【】x", which still
  // counts as a failure.
  if (code == "00000") return "";
  return "【" + code + "】" + ReplyText(reply, "message");
}

namespace {

nlohmann::json RecordToJson(const pugi::xml_node& record, std::initializer_list<std::string_view> nested,
                            ListComments comments) {
  // Starting from an object rather than null makes a record without fields read {}.
  nlohmann::json object = nlohmann::json::object();
  for (const pugi::xml_node& field : record.children()) {
    if (field.type() != pugi::node_element) continue;
    const std::string_view name = field.name();
    if (std::find(nested.begin(), nested.end(), name) != nested.end()) {
      // The empty nested set ends the recursion after one level: a list inside a nested record is
      // read as plain text. When a name repeats within a record, the last element wins.
      object[std::string(name)] = RecordsToJson(field, {}, comments);
    } else {
      object[std::string(name)] = field.text().get();
    }
  }
  return object;
}

}  // namespace

nlohmann::json RecordsToJson(const pugi::xml_node& list, std::initializer_list<std::string_view> nested,
                             ListComments comments) {
  nlohmann::json records = nlohmann::json::array();
  for (const pugi::xml_node& record : list.children()) {
    // A child that is no element (a comment) is a record without fields, unless the list skips it.
    if (record.type() != pugi::node_element && comments == ListComments::Skipped) continue;
    records.push_back(RecordToJson(record, nested, comments));
  }
  return records;
}

nlohmann::json RecordObject(const pugi::xml_node& record, std::initializer_list<std::string_view> nested,
                            ListComments comments) {
  return RecordToJson(record, nested, comments);
}

}  // namespace carravel
