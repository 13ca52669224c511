/*
 * Extends the certificate fake with a scripted ticket check. Conditions, tickets and print parts
 * are thin wrappers around JSON objects, so a test can describe a ticket, or compare a recorded
 * condition, as plain JSON. The list load and the check both pass through one shared decision that
 * either raises, fails with a stored message or lets the call succeed. The check records its
 * condition before that decision, then builds a new ticket from the test's object on success.
 */
#pragma once
// The certificate service for the verification view's tests: the ticket check added to the certificate
// fake. The kind and prefix lists and the checked ticket come from the test; each check records its
// condition as JSON; a failure text makes the list load or the check fail with that message.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/business_object.h"
#include "common/code_name_items.h"
#include "common/error_info.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "velquor/certificate/tests/fake_wszm_service.h"

namespace velquor::testing {

// A text of the JSON object, "" when absent.
inline std::string TicketText(const nlohmann::json& values, const char* name) { return rtl::JsonStringMember(values, name); }

// Each setter writes a string member under the name used by its getter, which makes the whole
// condition comparable as one JSON value.
class FakeTicketCondition : public common::BusinessObject<common::IQgsspzcyspxxQueryCondition> {
public:
  std::string Getdzsphm() override { return TicketText(values, "dzsphm"); }
  std::string Getjehj() override { return TicketText(values, "jehj"); }
  std::string Getnsrmc() override { return TicketText(values, "nsrmc"); }
  std::string Getnsrsbh() override { return TicketText(values, "nsrsbh"); }
  std::string Getpzhm() override { return TicketText(values, "pzhm"); }
  std::string GetpzzgDm() override { return TicketText(values, "pzzgDm"); }
  std::string GetpzzlDm() override { return TicketText(values, "pzzlDm"); }
  std::string Getxzqh() override { return TicketText(values, "xzqh"); }
  std::string GetzgswjgDm() override { return TicketText(values, "zgswjgDm"); }
  void Setdzsphm(const std::string& value) override { values["dzsphm"] = value; }
  void Setjehj(const std::string& value) override { values["jehj"] = value; }
  void Setnsrmc(const std::string& value) override { values["nsrmc"] = value; }
  void Setnsrsbh(const std::string& value) override { values["nsrsbh"] = value; }
  void Setpzhm(const std::string& value) override { values["pzhm"] = value; }
  void SetpzzgDm(const std::string& value) override { values["pzzgDm"] = value; }
  void SetpzzlDm(const std::string& value) override { values["pzzlDm"] = value; }
  void Setxzqh(const std::string& value) override { values["xzqh"] = value; }
  void SetzgswjgDm(const std::string& value) override { values["zgswjgDm"] = value; }

  // Starts as an empty object rather than null, and members appear when they are set. After
  // Setpzhm("123") alone the recorded condition is {"pzhm":"123"}; fields that were never set are
  // absent, while a field set to "" is present.
  nlohmann::json values = nlohmann::json::object();
};

// The print part has its own JSON object, separate from the ticket's, so nsrmc and nsrsbh can
// differ between the two and setting one leaves the other alone.
class FakeTicketPrint : public common::BusinessObject<common::IQgsspzcyspxxPrintItem> {
public:
  std::string Getbz() override { return TicketText(values, "bz"); }
  std::string Getdxje() override { return TicketText(values, "dxje"); }
  std::string Getnsrmc() override { return TicketText(values, "nsrmc"); }
  std::string Getnsrsbh() override { return TicketText(values, "nsrsbh"); }
  std::string Getskmx() override { return TicketText(values, "skmx"); }
  std::string Gettfrq() override { return TicketText(values, "tfrq"); }
  std::string Getxtsphm() override { return TicketText(values, "xtsphm"); }
  std::string Getxxje() override { return TicketText(values, "xxje"); }
  std::string Getypswrymc() override { return TicketText(values, "ypswrymc"); }
  std::string Getzsjg() override { return TicketText(values, "zsjg"); }
  void Setbz(const std::string& value) override { values["bz"] = value; }
  void Setdxje(const std::string& value) override { values["dxje"] = value; }
  void Setnsrmc(const std::string& value) override { values["nsrmc"] = value; }
  void Setnsrsbh(const std::string& value) override { values["nsrsbh"] = value; }
  void Setskmx(const std::string& value) override { values["skmx"] = value; }
  void Settfrq(const std::string& value) override { values["tfrq"] = value; }
  void Setxtsphm(const std::string& value) override { values["xtsphm"] = value; }
  void Setxxje(const std::string& value) override { values["xxje"] = value; }
  void Setypswrymc(const std::string& value) override { values["ypswrymc"] = value; }
  void Setzsjg(const std::string& value) override { values["zsjg"] = value; }

  nlohmann::json values = nlohmann::json::object();
};

// The checked ticket: its members from the test's object, its print part from the member "print".
class FakeTicket : public common::BusinessObject<common::IQgsspzcyspxxItem> {
public:
  // Both parts are copied from the argument, so setters on the ticket do not reach the test's
  // object. The argument must be a JSON object, because value() throws for other JSON types.
  explicit FakeTicket(const nlohmann::json& ticket) : values(ticket) {
    print = rtl::MakeCom<FakeTicketPrint>();
    // Without a "print" member the default is an empty object, so the print item still exists and
    // its getters return "". The member also stays in the ticket's own values, where later changes
    // to the print item do not show.
    print->values = ticket.value("print", nlohmann::json::object());
  }
  std::string Getdzsphm() override { return TicketText(values, "dzsphm"); }
  std::string Getjehj() override { return TicketText(values, "jehj"); }
  std::string Getkprmc() override { return TicketText(values, "kprmc"); }
  std::string Getkprq() override { return TicketText(values, "kprq"); }
  std::string Getnsrmc() override { return TicketText(values, "nsrmc"); }
  std::string Getnsrsbh() override { return TicketText(values, "nsrsbh"); }
  // The same print item is returned each time, so a change made through one result is seen through
  // the next.
  rtl::ComPtr<common::IQgsspzcyspxxPrintItem> GetPrintItem() override { return print; }
  std::string Getpzhm() override { return TicketText(values, "pzhm"); }
  std::string GetpzzgDm() override { return TicketText(values, "pzzgDm"); }
  std::string Getpzzgmc() override { return TicketText(values, "pzzgmc"); }
  std::string GetpzzlDm() override { return TicketText(values, "pzzlDm"); }
  std::string Getpzzlmc() override { return TicketText(values, "pzzlmc"); }
  std::string GetpzztDm() override { return TicketText(values, "pzztDm"); }
  std::string Getskgkmc() override { return TicketText(values, "skgkmc"); }
  std::string Getzfrmc() override { return TicketText(values, "zfrmc"); }
  std::string Getzfrq() override { return TicketText(values, "zfrq"); }
  std::string Getzfyy() override { return TicketText(values, "zfyy"); }
  void Setdzsphm(const std::string& value) override { values["dzsphm"] = value; }
  void Setjehj(const std::string& value) override { values["jehj"] = value; }
  void Setkprmc(const std::string& value) override { values["kprmc"] = value; }
  void Setkprq(const std::string& value) override { values["kprq"] = value; }
  void Setnsrmc(const std::string& value) override { values["nsrmc"] = value; }
  void Setnsrsbh(const std::string& value) override { values["nsrsbh"] = value; }
  void Setpzhm(const std::string& value) override { values["pzhm"] = value; }
  void SetpzzgDm(const std::string& value) override { values["pzzgDm"] = value; }
  void Setpzzgmc(const std::string& value) override { values["pzzgmc"] = value; }
  void SetpzzlDm(const std::string& value) override { values["pzzlDm"] = value; }
  void Setpzzlmc(const std::string& value) override { values["pzzlmc"] = value; }
  void SetpzztDm(const std::string& value) override { values["pzztDm"] = value; }
  void Setskgkmc(const std::string& value) override { values["skgkmc"] = value; }
  void Setzfrmc(const std::string& value) override { values["zfrmc"] = value; }
  void Setzfrq(const std::string& value) override { values["zfrq"] = value; }
  void Setzfyy(const std::string& value) override { values["zfyy"] = value; }

  // The ticket members by getter name, for example {"pzhm":"123","print":{"bz":"x"}}; a member
  // left out reads as "".
  nlohmann::json values;
  rtl::ComPtr<FakeTicketPrint> print;
};

// The lists, the ticket and the failures are set by the test before the view calls in. Successful
// calls leave lastError alone, so it is meaningful right after a method returned false.
class FakeTicketCheckService : public FakeWszmService {
public:
  bool synQgsspzcypzzlCx(host::IProgressView*, bool force) override {
    // The log shows whether the caller asked for a forced reload, as "synQgsspzcypzzlCx|forced" or
    // "synQgsspzcypzzlCx|once". The flag does not influence the answer. The explicit std::string
    // is needed because two character pointers cannot be added.
    calls.push_back(std::string("synQgsspzcypzzlCx|") + (force ? "forced" : "once"));
    // This call just reports success or failure; the entries themselves come from GetPzzlList and
    // GetPzzgList, which work whether or not the load was called or succeeded.
    return Answer("synQgsspzcypzzlCx");
  }
  // A new list is built on each call, so a list fetched earlier does not follow later changes to
  // kinds.
  void GetPzzlList(rtl::ComPtr<common::ICode_Name_Items>& list) override { list = Entries(kinds); }
  void GetPzzgList(rtl::ComPtr<common::ICode_Name_Items>& list) override { list = Entries(prefixes); }
  void NewQueryCondition(rtl::ComPtr<common::IQgsspzcyspxxQueryCondition>& condition) override {
    condition = rtl::MakeCom<FakeTicketCondition>();
  }
  bool synQgsspzcyspxxCx(common::IQgsspzcyspxxQueryCondition* condition, rtl::ComPtr<common::IQgsspzcyspxxItem>& item,
                         host::IProgressView*) override {
    // The stored JSON is a copy, so the view may reuse or change the condition afterwards without
    // altering the record. The cast requires a condition from NewQueryCondition or another
    // FakeTicketCondition; a different implementation makes it throw std::bad_cast.
    conditions.push_back(dynamic_cast<FakeTicketCondition&>(*condition).values);
    // A refused or raising check leaves item as the caller passed it, yet its condition is already
    // recorded, so conditions counts attempts rather than successes.
    if (!Answer("synQgsspzcyspxxCx")) return false;
    // Each successful check returns a separate ticket made from the test's current object, without
    // comparing it with the condition: whatever number is asked for, the same ticket data comes
    // back.
    item = rtl::MakeCom<FakeTicket>(ticket);
    return true;
  }
  // The status names of the national ticket data; any other code has none.
  void GetPzztMc(const std::string& code, std::string& name) override {
    static const std::map<std::string, std::string> names = {{"02", "开具"}, {"03", "开具作废"}};
    const auto found = names.find(code);
    // The name is assigned in both cases, so text left over from an earlier lookup is overwritten:
    // "03" gives "开具作废", "01" gives "".
    name = found != names.end() ? found->second : "";
  }
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override {
    error = common::NewErrorInfo();
    // The text comes from this class's own lastError, which Answer fills.
    error->SetMessage(lastError);
  }

  std::vector<std::pair<std::string, std::string>> kinds;     // code, name
  std::vector<std::pair<std::string, std::string>> prefixes;  // code, name
  // Has to remain a JSON object, since FakeTicket reads its print part by member name. The empty
  // default gives a successful check whose ticket has "" in all its texts.
  nlohmann::json ticket = nlohmann::json::object();
  // One entry per check, in call order. The checks are kept here and not in calls, which receives
  // the list loads.
  std::vector<nlohmann::json> conditions;
  // Keys are the operation names passed to Answer, "synQgsspzcypzzlCx" for the list load and
  // "synQgsspzcyspxxCx" for the check; other keys have no effect.
  std::map<std::string, std::string> checkFailures;  // operation -> message
  std::set<std::string> raising;                      // operations that raise instead of answering
  std::string lastError;

private:
  // Returns true when the operation may go on. An exception takes precedence: an operation named
  // in both raising and checkFailures throws, and lastError then keeps its former text. The
  // exception text is the operation name followed by " raised", so a test can tell which call it
  // came from.
  bool Answer(const std::string& operation) {
    if (raising.count(operation) != 0) throw rtl::Exception(operation + " raised");
    const auto found = checkFailures.find(operation);
    // Having an entry is enough to fail, even when its message is empty.
    if (found == checkFailures.end()) return true;
    lastError = found->second;
    return false;
  }
  static rtl::ComPtr<common::ICode_Name_Items> Entries(const std::vector<std::pair<std::string, std::string>>& rows) {
    auto list = common::NewCodeNameItems();
    // Rows are added in the order of the vector, duplicates included, and an empty vector gives an
    // empty list rather than null.
    for (const auto& [code, name] : rows) list->AddCodeName(code, name);
    return list;
  }
};

}  // namespace velquor::testing
