#pragma once
// How every gateway operation of the insurance-registration service runs: its log lines, its progress
// (shown with the operation's text, closed once however the call ends), the post of a GBK body that
// holds "yblsh" and the operation's keys, and the reading of the reply into the caller's list. Failures
// go into the error object's message only.

#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>
#include <string>
#include <type_traits>

#include "carravel/transport/request_body.h"
#include "common/intf/items_intf.h"
#include "host/progress_view_intf.h"

namespace carravel {

class TaxMlReply;

struct CbjfxxglOperation {
  std::string name;  // the operation's name, as the log and the error tags give it
  std::string taskId;
  std::string progressText;
  host::IProgressView* progress = nullptr;
  bool refreshRules = false;  // the rule files are refreshed first
};

// prepare runs first (it resets the caller's list) and gives the body, whose "yblsh" is set here; read turns the
// reply data into the operation's result.
bool RunCbjfxxglOperation(common::IErrorInfo& error, const CbjfxxglOperation& operation,
                          const std::function<RequestBody()>& prepare,
                          const std::function<bool(const std::string& data)>& read);

// A TaxML reply whose code, in any letter case, is "00000" or secondCode (none when empty): read runs
// on it and the answer is True. Another code: "【code】message" and False. Unreadable data, or a failure
// while reading the lists: "反馈报文异常：" + the message, logged under the operation's parse tag; the
// answer stays False before the code was accepted and True after, the entries read so far kept.
bool ReadTaxMlReply(common::IErrorInfo& error, const std::string& operation, const std::string& data,
                    const std::string& secondCode, const std::function<void(const TaxMlReply&)>& read);

// A JSON reply: each element of an array goes to addRow. Data that is no JSON array (none, broken text,
// another value) is True with nothing added; a failure while adding fails as ReadTaxMlReply does.
bool ReadJsonRows(common::IErrorInfo& error, const std::string& operation, const std::string& data,
                  const std::function<void(const nlohmann::json& row)>& addRow);

// Every child element of the list node, in document order, whatever its name.
void ForEachEntry(const pugi::xml_node& list, const std::function<void(const pugi::xml_node& entry)>& visit);

// The text of the entry's child of the name; "" when there is none.
std::string ChildText(const pugi::xml_node& entry, const char* name);

// A property filled from the child element (or JSON member) of the name.
template <class Item>
struct CbjfxxglField {
  const char* name;
  void (Item::*set)(const std::string&);
};

template <class Item>
void FillFromEntry(Item& item, const pugi::xml_node& entry,
                   std::initializer_list<CbjfxxglField<std::type_identity_t<Item>>> fields) {
  for (const auto& field : fields) (item.*field.set)(ChildText(entry, field.name));
}

// The row's member of the key as the host's JSON reader gives it; "" when missing.
std::string JsonRowText(const nlohmann::json& row, const char* key);

template <class Item>
void FillFromRow(Item& item, const nlohmann::json& row,
                 std::initializer_list<CbjfxxglField<std::type_identity_t<Item>>> fields) {
  for (const auto& field : fields) (item.*field.set)(JsonRowText(row, field.name));
}

}  // namespace carravel
