// The certificate query ("0074", also sent and fetched later), the re-print query ("0075"), the issue
// ("0076") and the re-print data ("0077").

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/services/wszm/wszm_call.h"
#include "carravel/services/wszm/wszm_messages.h"
#include "carravel/services/wszm/wszm_service.h"
#include "carravel/system/tax_ml.h"

namespace carravel {

namespace {

// Reads a reply's document into the operation's result: false with error set when a node is missing.
using ReplyReader = std::function<bool(const TaxMlReply& reply, std::string& error)>;

// The reading inside its own guard: an exception gives error := prefix + message and the log tag.
bool ReadReply(const std::string& data, const std::string& prefix, const std::string& tag, std::string& error,
               const ReplyReader& read) {
  // The reply is built inside the guard too, so an exception from it is handled like one from
  // read. When read returns false on its own, its error text is kept without the prefix.
  return wszm::Caught(error, prefix, tag, [&] {
    const TaxMlReply reply(data);
    return read(reply, error);
  });
}

// The course of a synchronous certificate task: a share of the progress before the post, the post
// (answer 2 only), the reply read, a share after it.
bool PostAndRead(const std::string& taskId, const std::string& data, const nlohmann::json& extraMembers,
                 const std::string& djxh, host::IProgressView* progress, int32_t total, std::string& error,
                 const std::function<bool(const std::string& replyData)>& read) {
  // With a total of 100 this means 20 before the post, 60 during it and 20 after the reply was
  // read.
  const wszm::ProgressShare share(total);
  StepProgress(progress, share.lead);
  rtl::ComPtr<common::TRequest> request;
  // Null extra members choose the body in fixed order, with "yblsh" first; this is the way of
  // "0074" and "0075". The tasks "0076" and "0077" pass office members and get the sorted body
  // without "yblsh".
  if (extraMembers.is_null()) {
    const nlohmann::ordered_json body = {{"yblsh", ""}, {"djxh", djxh}, {"data", data}};
    request = wszm::PostFinalOrdered(taskId, body, progress, share.post, error);
  } else {
    nlohmann::json body = extraMembers;
    // Set after the extra members were copied, so the registration number and the data win over
    // members of the same name.
    body["djxh"] = djxh;
    body["data"] = data;
    request = PostSync({.taskId = taskId, .body = RequestBody::Sorted(body), .progress = progress, .range = share.post},
                       error);
  }
  // A missing request has already left its text in error, and read is not called then. The last
  // step is taken only after a successful read, so a failed operation stops short of the total.
  if (request == nullptr || !read(request->GetReplyData())) return false;
  StepProgress(progress, share.lead);
  return true;
}

// "swjgDm", and "swjgDmLb" when the array has elements.
nlohmann::json OfficeMembers(const std::string& swjgDm, const nlohmann::json& swjgDmLb) {
  nlohmann::json members = {{"swjgDm", swjgDm}};
  // Null, a value that is no array and an empty array all leave the member out instead of sending
  // it empty.
  if (swjgDmLb.is_array() && !swjgDmLb.empty()) members["swjgDmLb"] = swjgDmLb;
  return members;
}

// The root's child of the name; an empty node with failure := "反馈报文缺少<name>节点。" when there is none.
pugi::xml_node Required(const TaxMlReply& reply, const char* name, std::string& failure) {
  const pugi::xml_node node = reply.Node(name);
  if (!node) failure = std::string("反馈报文缺少<") + name + ">节点。";
  return node;
}

// The grid's children as flat rows; the reading's exception logged under the tag of parser.
bool ReadFlatRows(const std::string& data, const char* grid, const char* parser, nlohmann::json& rows,
                  std::string& error) {
  // The failure text of the lambda is the caller's error string itself, passed through by
  // ReadReply, so what Required writes there reaches the caller.
  return ReadReply(data, "反馈报文解析异常：", wszm::Tag(parser), error,
                   [&](const TaxMlReply& reply, std::string& failure) {
                     const pugi::xml_node node = Required(reply, grid, failure);
                     // The rows are replaced only when the grid exists. A grid without children
                     // still counts as read, unlike in ReadIssued, where an empty list is a
                     // failure.
                     if (node) rows = wszm::FlatRows(node);
                     return static_cast<bool>(node);
                   });
}

// wzkjkssbfGrid of "0074".
bool ReadFeeRows(const std::string& data, nlohmann::json& rows, std::string& error) {
  return ReadFlatRows(data, "wzkjkssbfGrid", "ParseCxSswszmResponse", rows, error);
}

// jkssbfGrid of "0076": the issued certificates, at least one.
bool ReadIssued(const std::string& data, nlohmann::json& result, std::string& firstDzsphm, std::string& error) {
  return ReadReply(data, "反馈报文异常：", wszm::Tag("synBczksswszmxx.ParseResponse"), error,
                   [&](const TaxMlReply& reply, std::string& failure) {
                     const pugi::xml_node grid = Required(reply, "jkssbfGrid", failure);
                     if (!grid) return false;
                     result = wszm::RowsWithDetails(grid, firstDzsphm);
                     // The result has already been replaced at this point, so after the empty-list
                     // failure the caller holds the empty list and not its earlier value.
                     if (!result.empty()) return true;
                     failure = "反馈报文<jkssbfGrid>列表为空。";
                     return false;
                   });
}

// printData and dycs of "0077" as {"list", "dycs"}.
bool ReadReprint(const std::string& data, nlohmann::json& result, std::string& firstDzsphm, std::string& error) {
  return ReadReply(data, "反馈报文异常：", wszm::Tag("synBdwszm.ParseResponse"), error,
                   [&](const TaxMlReply& reply, std::string& failure) {
                     const pugi::xml_node printData = Required(reply, "printData", failure);
                     // The second node is looked up only when the first exists, so with both
                     // missing the error names printData and is not overwritten.
                     const pugi::xml_node dycs = printData ? Required(reply, "dycs", failure) : pugi::xml_node();
                     if (!dycs) return false;
                     result = {{"list", wszm::RowsWithDetails(printData, firstDzsphm)}, {"dycs", dycs.text().get()}};
                     return true;
                   });
}

}  // namespace

bool TWszmService::synCxSswszm(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                               const std::string& sbh, nlohmann::json& rows, std::string& error,
                               host::IProgressView* progress, int32_t total, const std::string& djxh2,
                               const std::string& sfsyjk) {
  // This prefix is for exceptions outside the reading, such as those from building the data.
  // ReadFeeRows has its own guard, so a reading error carries that guard's prefix and not this one
  // as well.
  return wszm::Caught(error, "查询税收完税证明：", wszm::Tag("synCxSswszm"), [&] {
    const std::string data = wszm::FeeQueryData(djxh, skssqq, skssqz, sbh, sfsyjk);
    // The query data always carry djxh, while the body around them takes djxh2 when that is given;
    // the two numbers can differ.
    return PostAndRead("0074", data, nullptr, wszm::BodyDjxh(djxh, djxh2), progress, total, error,
                       [&](const std::string& reply) { return ReadFeeRows(reply, rows, error); });
  });
}

bool TWszmService::synCxSswszmRquest(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                                     const std::string& sbh, std::string& serialNo, std::string& error,
                                     const std::string& djxh2, const std::string& sfsyjk) {
  return wszm::Caught(error, "", wszm::Tag("synCxSswszmRquest"), [&] {
    // The same members in the same order as the synchronous "0074" builds them. The serial number
    // filled in here is what synCxSswszmRquestFk needs to fetch the answer.
    const nlohmann::ordered_json body = {{"yblsh", ""},
                                         {"djxh", wszm::BodyDjxh(djxh, djxh2)},
                                         {"data", wszm::FeeQueryData(djxh, skssqq, skssqz, sbh, sfsyjk)}};
    return SendLater("0074", RequestBody::InOrder(body, BodyBlanks::AfterColon), BodyEncoding::Local, serialNo, error);
  });
}

int32_t TWszmService::synCxSswszmRquestFk(const std::string& serialNo, nlohmann::json& rows, std::string& error) {
  // Stays -1 when fetching raises, so the caller gets a failure even though the guard's own result
  // is ignored.
  int32_t answer = -1;
  wszm::Caught(error, "", wszm::Tag("synCxSswszmRquest"), [&] {
    std::string data;
    answer = FetchLater("0074", serialNo, data, error);
    // An answer of 0 is kept only if its rows can be read; otherwise it becomes -1 with the
    // reader's error. Other answers are passed on as they are, and the rows are left alone.
    if (answer == 0 && !ReadFeeRows(data, rows, error)) answer = -1;
    // The outcome travels in answer, so this value only satisfies the guard.
    return true;
  });
  return answer;
}

bool TWszmService::synCxWszmBdxx(const std::string& djxh, const std::string& kjrqq, const std::string& kjrqz,
                                 nlohmann::json& rows, std::string& error, host::IProgressView* progress,
                                 int32_t total, const std::string& djxh2) {
  return wszm::Caught(error, "查询完税证明补打信息：", wszm::Tag("synCxWszmBdxx"), [&] {
    const std::string data = wszm::ReprintQueryData(djxh, kjrqq, kjrqz);
    return PostAndRead("0075", data, nullptr, wszm::BodyDjxh(djxh, djxh2), progress, total, error,
                       [&](const std::string& reply) {
                         // The same row reader as for "0074" with another grid; the parser name
                         // only decides the tag under which an exception is logged.
                         return ReadFlatRows(reply, "jkssbfbdGrid", "synCxWszmBdxx.ParseResponse", rows, error);
                       });
  });
}

bool TWszmService::synBczksswszmxx(const std::string& djxh, const std::string& pzzlDm, const std::string& lcswsxDm,
                                   const std::string& swjgDm, const nlohmann::json& swjgDmLb,
                                   const nlohmann::json& rows, nlohmann::json& result, std::string& firstDzsphm,
                                   std::string& error, host::IProgressView* progress, int32_t total,
                                   const std::string& djxh2, const std::string& sfsyjk) {
  // Cleared before anything can fail, so a failed call does not leave the number of an earlier
  // certificate behind.
  firstDzsphm.clear();
  return wszm::Caught(error, "保存转开税收完税证明信息异常：", wszm::Tag("synBczksswszmxx"), [&] {
    const std::string data = wszm::IssueData(djxh, pzzlDm, lcswsxDm, rows, sfsyjk);
    // The office members are never null, which makes PostAndRead send the sorted body. The first
    // number is filled in while the reply is read.
    return PostAndRead("0076", data, OfficeMembers(swjgDm, swjgDmLb), wszm::BodyDjxh(djxh, djxh2), progress, total,
                       error, [&](const std::string& reply) { return ReadIssued(reply, result, firstDzsphm, error); });
  });
}

bool TWszmService::synBdwszm(const std::string& djxh, const std::string& swjgDm, const nlohmann::json& swjgDmLb,
                             const nlohmann::json& rows, nlohmann::json& result, std::string& firstDzsphm,
                             std::string& error, host::IProgressView* progress, int32_t total) {
  firstDzsphm.clear();
  return wszm::Caught(error, "保存转开税收完税证明信息异常：", wszm::Tag("synBdwszm"), [&] {
    // There is no second registration number here, so the body takes djxh directly. The print rows
    // are turned into data inside the guard, so an exception from that ends as an error text too.
    return PostAndRead("0077", wszm::ReprintData(rows), OfficeMembers(swjgDm, swjgDmLb), djxh, progress, total,
                       error, [&](const std::string& reply) { return ReadReprint(reply, result, firstDzsphm, error); });
  });
}

}  // namespace carravel
