/*
 * Stands in for the certificate service behind its interface, so a view can be driven through fee
 * queries, issuing, reissuing and sealing on scripted data. A scripted operation logs its call,
 * asks Fails whether the test wants an error or an exception, then copies a public field into the
 * out parameters. The paid-fee query takes two steps: the request hands out a serial made from the
 * unit number, and the polls look up pendingPolls and replies by that serial. Issuing goes its own
 * way, taking success or failure from issueAnswers. Tests set the fields before the view acts and
 * read calls and issuedGroups afterwards.
 */
#pragma once
// A certificate service for view tests: records the calls that matter as "operation|arguments", answers
// the paid-fee requests from replies the test queues per unit number, issues certificates from the
// test's list (one call takes the next answer), and fails a named operation with the test's text or makes
// it raise. The other operations answer false.

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/wszm_service_intf.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

class FakeWszmService : public rtl::InterfacedObject<common::IWszmService> {
public:
  // One scripted outcome of synBczksswszmxx: certificates and firstSlip are handed out only when
  // ok is true, error only when it is false. Left at its defaults it is a success with an empty
  // array and no first slip.
  struct IssueAnswer {
    bool ok = true;
    nlohmann::json certificates = nlohmann::json::array();
    std::string firstSlip;
    std::string error;
  };

  // Ascending by the key's text, as the service sorts.
  void SortByKey(nlohmann::json& rows, const std::string& key) override {
    calls.push_back("SortByKey|" + key);
    // The sort is stable, so rows with equal keys keep their order. The comparison is textual,
    // which puts "10" before "9"; a row without the key counts as "" and comes first, while a
    // value that is not a string makes value() throw.
    std::stable_sort(rows.begin(), rows.end(), [&key](const nlohmann::json& a, const nlohmann::json& b) {
      return a.value(key, "") < b.value(key, "");
    });
  }
  bool synCxSswszm(const std::string&, const std::string&, const std::string&, const std::string&, nlohmann::json&,
                   std::string&, host::IProgressView*, int32_t, const std::string&, const std::string&) override {
    return false;
  }
  bool synCxWszmBdxx(const std::string& djxh, const std::string& kjrqq, const std::string& kjrqz, nlohmann::json& rows,
                     std::string& error, host::IProgressView*, int32_t, const std::string&) override {
    // Logged before Fails is asked, so a call that fails or raises still appears in calls.
    calls.push_back("synCxWszmBdxx|" + djxh + "|" + kjrqq + "|" + kjrqz);
    if (Fails("synCxWszmBdxx", error)) return false;
    rows = reissueRows;
    return true;
  }
  bool synBczksswszmxx(const std::string& djxh, const std::string& pzzlDm, const std::string& lcswsxDm,
                       const std::string& swjgDm, const nlohmann::json& swjgDmLb, const nlohmann::json& rows,
                       nlohmann::json& result, std::string& firstDzsphm, std::string& error, host::IProgressView*,
                       int32_t, const std::string&, const std::string& sfsyjk) override {
    // The text carries only the number of rows; a test that needs the rows themselves reads them
    // from issuedGroups.
    calls.push_back("synBczksswszmxx|" + djxh + "|" + pzzlDm + "|" + lcswsxDm + "|" + swjgDm + "|" + swjgDmLb.dump() +
                    "|" + std::to_string(rows.size()) + "|" + sfsyjk);
    // Pushed before the answer is known, so a refused group is kept too and the nth entry belongs
    // to the nth issuing call.
    issuedGroups.push_back(rows);
    IssueAnswer answer;
    // An empty queue is no error: with one answer queued and two groups issued, the second group
    // gets the default success with an empty array.
    if (!issueAnswers.empty()) {
      answer = issueAnswers.front();
      issueAnswers.pop_front();
    }
    // A refusal returns before result and firstDzsphm are touched. The maps behind Fails are not
    // consulted here, so an entry for this operation in failures or raising has no effect.
    if (!answer.ok) {
      error = answer.error;
      return false;
    }
    result = answer.certificates;
    firstDzsphm = answer.firstSlip;
    return true;
  }
  bool synBdwszm(const std::string& djxh, const std::string& swjgDm, const nlohmann::json& swjgDmLb,
                 const nlohmann::json& rows, nlohmann::json& result, std::string& firstDzsphm, std::string& error,
                 host::IProgressView*, int32_t) override {
    calls.push_back("synBdwszm|" + djxh + "|" + swjgDm + "|" + swjgDmLb.dump() + "|" + std::to_string(rows.size()));
    if (Fails("synBdwszm", error)) return false;
    result = reissueReply;
    // The first slip comes from the request's first row, not from reissueReply. The empty check
    // has to come first because at(0) throws when there is no row.
    firstDzsphm = rows.empty() ? "" : rows.at(0).value("dzsphm", "");
    return true;
  }
  bool synSdwszmdyDzqz(const std::string& djxh, const std::string& dzsphm, const std::string& swjgDm,
                       const std::string& swjgmc, const std::string& dycs, const std::string& sequence,
                       const std::string& pdfPath, const nlohmann::json&, std::string& error, host::IProgressView*,
                       int32_t) override {
    calls.push_back("synSdwszmdyDzqz|" + djxh + "|" + dzsphm + "|" + swjgDm + "|" + swjgmc + "|" + dycs + "|" +
                    sequence);
    if (Fails("synSdwszmdyDzqz", error)) return false;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the caller sees true. The path is left out of the logged call.
    std::ofstream(pdfPath, std::ios::binary) << "%PDF-1.4\n% sealed by the gateway\n";
    return true;
  }
  bool queryZsswjgdms(const std::string& djxh, const std::string& dzsphm, nlohmann::json& result,
                      std::string& error) override {
    calls.push_back("queryZsswjgdms|" + djxh + "|" + dzsphm);
    if (Fails("queryZsswjgdms", error)) return false;
    result = offices;
    return true;
  }
  bool synWszmkjjbd(const std::string&, const std::string&, const nlohmann::json&, std::string&, host::IProgressView*,
                    nlohmann::json&) override {
    return false;
  }
  bool synCxYzfWszmXx(const std::string& djxh, const std::string& tokenDjxh, const std::string& kjrqq,
                      const std::string& kjrqz, nlohmann::json& result, std::string& error, host::IProgressView*,
                      int32_t) override {
    calls.push_back("synCxYzfWszmXx|" + djxh + "|" + tokenDjxh + "|" + kjrqq + "|" + kjrqz);
    if (Fails("synCxYzfWszmXx", error)) return false;
    result = voided;
    return true;
  }
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>&) override {}
  bool synQgsspzcypzzlCx(host::IProgressView*, bool) override { return false; }
  void GetPzzlList(rtl::ComPtr<common::ICode_Name_Items>&) override {}
  void GetPzzgList(rtl::ComPtr<common::ICode_Name_Items>&) override {}
  void NewQueryCondition(rtl::ComPtr<common::IQgsspzcyspxxQueryCondition>&) override {}
  void NewQgsspzcyspxxItem(rtl::ComPtr<common::IQgsspzcyspxxItem>&) override {}
  bool synQgsspzcyspxxCx(common::IQgsspzcyspxxQueryCondition*, rtl::ComPtr<common::IQgsspzcyspxxItem>&,
                         host::IProgressView*) override {
    return false;
  }
  void GetPzztMc(const std::string&, std::string& name) override { name.clear(); }
  bool synCxSswszmRquest(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                         const std::string& sbh, std::string& serialNo, std::string& error, const std::string&,
                         const std::string& sfsyjk) override {
    calls.push_back("synCxSswszmRquest|" + djxh + "|" + skssqq + "|" + skssqz + "|" + sbh + "|" + sfsyjk);
    if (Fails("synCxSswszmRquest", error)) return false;
    serialNo = "SN-" + sbh;
    return true;
  }
  // Answers 1 while the reply is not ready, 0 with rows filled, and -1 with error filled. With
  // pendingPolls["SN-A"] at 2, three fetches answer 1, 1 and 0.
  int32_t synCxSswszmRquestFk(const std::string& serialNo, nlohmann::json& rows, std::string& error) override {
    calls.push_back("synCxSswszmRquestFk|" + serialNo);
    // A reference into the map, so the decrement lasts until the next fetch. An unknown serial is
    // inserted with zero and therefore answers at once.
    auto& pending = pendingPolls[serialNo];
    if (pending > 0) {
      --pending;
      return 1;
    }
    // Asked only after the waiting is used up, so a test can let a request stay pending for some
    // polls and fail or raise afterwards.
    if (Fails("synCxSswszmRquestFk", error)) return -1;
    // A serial without a queued reply yields a null json, not an empty array.
    rows = replies[serialNo];
    return 0;
  }
  bool MergeWszmKj(const nlohmann::json& rows, nlohmann::json& merged, std::string& error) override {
    calls.push_back("MergeWszmKj|" + std::to_string(rows.size()));
    if (Fails("MergeWszmKj", error)) return false;
    // Needs at least one row, as at(0) throws on an empty array.
    merged = nlohmann::json::array({rows.at(0)});
    return true;
  }
  bool synGetWszmkjMxMaxCount(const std::string& djxh, const std::string& swjgDm, const std::string& pzzlDm,
                              const std::string& lcswsxDm, int32_t& count, std::string& error) override {
    calls.push_back("synGetWszmkjMxMaxCount|" + djxh + "|" + swjgDm + "|" + pzzlDm + "|" + lcswsxDm);
    if (Fails("synGetWszmkjMxMaxCount", error)) return false;
    count = maxCount;
    return true;
  }
  // Both merges answer the first row alone: how rows merge is the service's own concern, the views only
  // pass the merged rows on.
  bool MergeWszmDy(const nlohmann::json& rows, nlohmann::json& merged, std::string& error) override {
    calls.push_back("MergeWszmDy|" + std::to_string(rows.size()));
    if (Fails("MergeWszmDy", error)) return false;
    merged = nlohmann::json::array({rows.at(0)});
    return true;
  }

  // Keeps the order of the calls. The "|" belongs to the prefix because one operation's name can
  // begin another's: without it "synCxSswszmRquest" would also collect the "synCxSswszmRquestFk"
  // entries.
  std::vector<std::string> CallsOf(const std::string& operation) const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      if (call.rfind(operation + "|", 0) == 0) found.push_back(call);
    }
    return found;
  }

  // One log across the operations, so a test can also check the order between different ones.
  // Those with a fixed answer, such as synCxSswszm, leave no entry.
  std::vector<std::string> calls;
  std::map<std::string, nlohmann::json> replies;  // by request serial ("SN-" + unit number)
  std::map<std::string, int> pendingPolls;         // fetches answered "not yet" first, by serial
  std::deque<IssueAnswer> issueAnswers;
  std::vector<nlohmann::json> issuedGroups;
  nlohmann::json offices = nlohmann::json::array();
  nlohmann::json reissueRows = nlohmann::json::array();
  nlohmann::json reissueReply = nlohmann::json::object();
  nlohmann::json voided = nlohmann::json::array();
  int32_t maxCount = 0;
  // Entries are not used up: an operation keeps failing until the test erases its entry.
  std::map<std::string, std::string> failures;  // operation -> error text
  std::set<std::string> raising;                // operations that raise instead of answering

private:
  // True means fail, with error set; on false error stays as it was. raising is looked at first,
  // so it wins when an operation is in both. Presence in failures decides, so an empty text still
  // fails. Callers ask before writing their out parameters, which therefore stay untouched on
  // failure.
  bool Fails(const std::string& operation, std::string& error) const {
    if (raising.count(operation) != 0) throw rtl::Exception(operation + " raised");
    const auto found = failures.find(operation);
    if (found == failures.end()) return false;
    error = found->second;
    return true;
  }
};

}  // namespace velquor::testing
