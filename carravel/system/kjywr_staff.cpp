// The company's tax handlers at the tax authority (tasks "0108" and "0109") and the company's switch for
// the SMS login through a handler (column dxdl of KJYWRXXB). The gateway operations start by emptying
// their error text.
#include <exception>
#include <memory>

#include <pugixml.hpp>
#include <nlohmann/json.hpp>

#include "carravel/data/db_connection.h"
#include "carravel/data/field_access.h"
#include "carravel/system/bsryxx_list.h"
#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/tax_ml.h"
#include "common/log.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

// The children HandlerOf insists on. A name added here makes every element without it drop out of
// the list, and its value still has to be copied into the record separately.
constexpr const char* kHandlerElements[] = {"bsryId", "xm", "sfzjhm", "sfzjlx", "sjhm", "gw"};

// A reply message that cannot be read raises with the reason.
template <class Read>
auto ReadStaffReply(const std::string& data, Read read) {
  // The block covers both building the reply and running read, so a fault inside the caller's
  // lambda gets the same prefix. The callers catch the new exception and put its text into their
  // error parameter.
  try {
    return read(TaxMlReply(data));
  } catch (const std::exception& e) {
    throw rtl::Exception(std::string("反馈报文解析异常：") + e.what());
  }
}

// A handler element with all six children; null when one is missing.
std::unique_ptr<common::TBsryxx> HandlerOf(const pugi::xml_node& node) {
  // Only presence counts: an empty gw element passes and gives an empty text, while an absent one
  // rejects the handler.
  for (const char* name : kHandlerElements) {
    if (!node.child(name)) return nullptr;
  }
  // pugixml gives an empty string, not null, for an element without text, so building the
  // std::string is valid.
  auto text = [&](const char* name) { return std::string(node.child(name).text().get()); };
  return std::make_unique<common::TBsryxx>(common::TBsryxx{.xm = text("xm"),
                                                          .sfzjlx = text("sfzjlx"),
                                                          .sfzjhm = text("sfzjhm"),
                                                          .gw = text("gw"),
                                                          .bsryId = text("bsryId"),
                                                          .sjhm = text("sjhm")});
}

// lx is "1" for the query and "2" for the save. The lines become a single data member through
// TaxMlData.
KjywrPost PostMessage(const std::string& taskId, const std::string& djxh, const char* lx,
                      const std::vector<std::string>& lines) {
  return PostKjywrCall(KjywrCall{.taskId = taskId, .body = {{"djxh", djxh}, {"lx", lx}, {"data", TaxMlData(lines)}}});
}

}  // namespace

void TKjywrServiceImpl::QueryBsryxxList(const std::string& djxh, std::string& error,
                                        rtl::ComPtr<common::IBsryxxInf>& staff) {
  KjywrTraced traced("QueryBsryxxList");
  error.clear();
  try {
    KjywrPost post =
        PostMessage("0108", djxh, "1", {TaxMlOpening("0108"), TaxMlElement("dwdjxh", djxh) + " ", "</taxML>"});
    // Either kind of answer carries reply data to read; the transport error is used only when
    // there was neither.
    if (!post.Answered() && !post.AnsweredLater()) {
      error = post.transportError;
      return;
    }
    ReadStaffReply(post.request->GetReplyData(), [&](const TaxMlReply& reply) {
      const std::string code = reply.Text("code");
      // This code counts as success without handlers: the caller gets a new empty list and no
      // error text.
      if (code == "2C005") {
        staff = rtl::MakeCom<TBsryxxList>();
      } else if (code == "00000") {
        // The list is filled completely before staff is set, so an exception halfway leaves the
        // caller's pointer as it was.
        rtl::ComPtr<TBsryxxList> list = rtl::MakeCom<TBsryxxList>();
        for (const pugi::xml_node& child : reply.Node("dwbsryxxList").children()) {
          // In pugixml children() also yields text and comment nodes, which are no handlers.
          if (child.type() != pugi::node_element) continue;
          // An incomplete handler is left out without an error and the others are kept.
          if (auto handler = HandlerOf(child)) list->AddRecord(std::move(handler));
        }
        staff = list;
      } else {
        error = "[" + code + "]" + reply.Text("message");
      }
      // The value is not used; the outcome is already in staff or error.
      return 0;
    });
  } catch (const std::exception& e) {
    common::LogInfoFmt("[异常]TKjywrServiceImpl.QueryBsryxxList：[%s]", {e.what()});
    error = e.what();
  }
}

// Sends one handler per call, with czlx passed on as given. Only "00000" in cljgDm counts as
// saved; any other code goes into error with its reason, so code X with sbyy Y gives "[X]Y".
bool TKjywrServiceImpl::SaveBsryxx(const std::string& czlx, const std::string& xm, const std::string& djxh,
                                   const std::string& sfzjlxDm, const std::string& sfzjhm, const std::string& gw,
                                   const std::string& bsryId, const std::string& sjhm, std::string& error) {
  KjywrTraced traced("SaveBsryxx");
  error.clear();
  try {
    // The company element is named djxh here but dwdjxh in the query, and sfzjhm alone goes
    // through TaxMlWireElement.
    KjywrPost post = PostMessage("0109", djxh, "2",
                                 {TaxMlOpening("0109"), TaxMlElement("djxh", djxh) + " ", "<bsryList>", "<bsryDTO>",
                                  TaxMlElement("czlx", czlx), "\t" + TaxMlElement("xm", xm),
                                  "\t" + TaxMlElement("sfzjlxDm", sfzjlxDm), "\t" + TaxMlWireElement("sfzjhm", sfzjhm),
                                  "\t" + TaxMlElement("gw", gw), "\t" + TaxMlElement("sjhm", sjhm),
                                  "\t" + TaxMlElement("bsryId", bsryId), "</bsryDTO>", "</bsryList>", "</taxML>"});
    if (!post.Answered() && !post.AnsweredLater()) {
      error = post.transportError;
      return false;
    }
    return ReadStaffReply(post.request->GetReplyData(), [&](const TaxMlReply& reply) {
      const std::string code = reply.Text("cljgDm");
      if (code == "00000") return true;
      error = "[" + code + "]" + reply.Text("sbyy");
      return false;
    });
  } catch (const std::exception& e) {
    common::LogInfoFmt("[异常]TKjywrServiceImpl.SaveBsryxx：[%s]", {e.what()});
    error = e.what();
  }
  // Reached only after an exception, with error already set.
  return false;
}

// The values are bound as parameters, not joined into the SQL. The answer is that of
// ExecSQLParams; how many rows were changed is not checked here.
bool TKjywrServiceImpl::SaveBsryxxLoginSwitch(const std::string& djxh, bool on) {
  try {
    if (GetMainConnection()->ExecSQLParams("update KJYWRXXB set dxdl = ? where djxh = ?", {on ? "1" : "0", djxh})) {
      return true;
    }
    common::LogError("SaveBsryxxLoginSwitch");
  } catch (const std::exception& e) {
    common::LogError(std::string("SaveBsryxxLoginSwitch") + e.what());
  }
  return false;
}

bool TKjywrServiceImpl::GetBsryxxLoginSwitch(const std::string& djxh) {
  try {
    rtl::ComPtr<host::IDataSet> rows;
    // The order matters: rows is used only after the query succeeded, and the field is read only
    // when there is a row. A djxh without a row stops at Eof and gives false, as does any dxdl
    // other than "1".
    return GetMainConnection()->OpenQueryParams("select dxdl from KJYWRXXB where djxh = ?", {djxh}, rows) &&
           !rows->Eof() && FieldText(*rows, "dxdl") == "1";
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace carravel
