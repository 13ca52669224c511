// What the declaration manager keeps of its own submissions for the run: each submitted declaration
// becomes a declaration record (newest first, ahead of the scripted ones) and a stored declaration with
// the submitted items, so that the records view and its details show it; a fetched result or a void
// updates both.

#include <algorithm>
#include <cstdlib>

#include "host/scripted/item_text.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

constexpr int kDeclared = 1;
constexpr int kUnpaid = 0;

// Text that does not start with a number counts as 0.
double OffsetOf(IRcsbMx& item) { return std::strtod(MxText(item, &IRcsbMx::GetDjje).c_str(), nullptr); }

// The record row of the records view, with the group's totals.
nlohmann::json SubmittedRecordRow(int64_t id, const nlohmann::json& declaration, IRcsbMxItems& group) {
  // The totals run over the whole group, while the data source below comes from its first item
  // alone. With 500 due and an offset of 120, sjfe_hj is 380; an empty group gives zeros and an
  // empty source.
  double due = 0, offset = 0, payable = 0;
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    rtl::ComPtr<IRcsbMx> item = group.GetItem(i);
    due += item->GetZje();
    offset += OffsetOf(*item);
    payable += item->GetYbtfe();
  }
  rtl::ComPtr<IRcsbMx> first = group.GetCount() > 0 ? group.GetItem(0) : nullptr;
  return {{"ID", id},
          {"sbsj", rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now())},
          {"sbms", static_cast<int>(RowNumber(declaration, "sbms"))},
          {"sbzt", static_cast<int>(RowNumber(declaration, "sbzt"))},
          {"jkzt", kUnpaid},
          {"yjfehj", due},
          {"djfe_hj", offset},
          {"sjfe_hj", due - offset},
          {"ybtfe_hj", payable},
          {"swjgdm", rtl::JsonMemberText(declaration, "swjgDm")},
          {"sjly", first != nullptr ? MxText(*first, &IRcsbMx::GetSjly) : std::string()},
          {"ssqq", rtl::JsonMemberText(declaration, "ssqq")},
          {"ssqz", rtl::JsonMemberText(declaration, "ssqz")},
          {"yzpzxh", rtl::JsonMemberText(declaration, "yzpzxh")},
          {"bz", ""},
          {"sbjgxxxx", ""}};
}

// A declared record's levy voucher: the tax office and the record's number, 20 digits as the office's are.
std::string VoucherNumber(const std::string& swjgDm, int64_t id) {
  std::string number = std::to_string(id);
  // With an 11-digit office code the width is 20 - 13 = 7, so id 42 becomes "0000042" and the
  // whole has 20 digits. The cap of 18 keeps the unsigned subtraction from wrapping; a longer code
  // or id makes the number longer, as nothing is cut.
  const size_t width = 20 - std::min<size_t>(18, 2 + swjgDm.size());
  if (number.size() < width) number.insert(0, width - number.size(), '0');
  return "10" + swjgDm + number;
}

int64_t NumberOf(const nlohmann::json& row, const char* member) {
  return std::atoll(rtl::JsonMemberText(row, member).c_str());
}

}  // namespace

// One above the highest id found in the scripted records, the submitted ones and the stored
// declarations, so a new id meets none of them. With 3 and 7 in use it gives 8, with no records 1.
// Stored declarations spell the member "id", the record rows "ID".
int64_t ScriptedHdsbMgr::NextRecordId() const {
  int64_t last = 0;
  if (sbjl_.is_array()) {
    for (const nlohmann::json& record : sbjl_) last = std::max(last, NumberOf(record, "ID"));
  }
  for (const nlohmann::json& record : submittedSbjl_) last = std::max(last, NumberOf(record, "ID"));
  for (const StoredRecord& record : records_) last = std::max(last, NumberOf(record.fields, "id"));
  return last + 1;
}

void ScriptedHdsbMgr::KeepSubmission(nlohmann::json& declaration, IRcsbMxItems& group) {
  const int64_t id = NextRecordId();
  // Written back into the caller's declaration, since KeepResult later finds the kept row by this
  // id.
  declaration["ID"] = id;
  nlohmann::json row = SubmittedRecordRow(id, declaration, group);
  StoredRecord stored{{{"id", std::to_string(id)}}, {}};
  // Copied from the row so that list and details agree; this has to happen before the row is moved
  // away below.
  for (const char* member : {"sbms", "sbzt", "sbsj", "swjgdm", "yzpzxh", "bz"}) stored.fields[member] = row[member];
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    rtl::ComPtr<IRcsbMx> submitted = group.GetItem(i);
    // The group hands out interface pointers, but the stored record holds the manager's own item
    // objects, so each is looked up by identity. An item that is not among items_ is left out.
    auto kept = std::find_if(items_.begin(), items_.end(), [&](const rtl::ComPtr<ScriptedRcsbMx>& item) {
      return static_cast<IRcsbMx*>(item.Get()) == submitted.Get();
    });
    if (kept != items_.end()) stored.items.push_back(*kept);
  }
  submittedSbjl_.insert(submittedSbjl_.begin(), std::move(row));
  records_.push_back(std::move(stored));
}

// Carries a declaration's state and voucher over to its record row and stored declaration. A
// declaration without an "ID", or with one that no submission kept here has, changes nothing.
void ScriptedHdsbMgr::KeepResult(nlohmann::json& declaration) {
  if (!declaration.is_object() || !declaration.contains("ID")) return;
  const std::string id = rtl::JsonMemberText(declaration, "ID");
  auto row = std::find_if(submittedSbjl_.begin(), submittedSbjl_.end(),
                          [&id](const nlohmann::json& kept) { return rtl::JsonMemberText(kept, "ID") == id; });
  if (row == submittedSbjl_.end()) return;
  const int state = static_cast<int>(RowNumber(declaration, "sbzt"));
  // A voucher number is made only for a declared state that has none yet. It is put into the
  // declaration itself, so passing the same one again keeps its number.
  if (state == kDeclared && rtl::JsonMemberText(declaration, "yzpzxh").empty()) {
    declaration["yzpzxh"] = VoucherNumber(rtl::JsonMemberText(declaration, "swjgDm"), NumberOf(declaration, "ID"));
  }
  (*row)["sbzt"] = state;
  (*row)["yzpzxh"] = rtl::JsonMemberText(declaration, "yzpzxh");
  for (StoredRecord& stored : records_) {
    if (rtl::JsonMemberText(stored.fields, "id") != id) continue;
    stored.fields["sbzt"] = state;
    stored.fields["yzpzxh"] = (*row)["yzpzxh"];
  }
}

}  // namespace host
