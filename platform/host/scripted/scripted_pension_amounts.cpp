/*
 * Answers pension-amount queries and submissions from an in-memory list seeded by the scenario. A
 * caller obtains a condition and a result list, fills the condition and passes both to Query,
 * which adds a copy of each matching item to the result. Submit takes an operation code and an
 * item and appends to or erases from the same stored list, so a later Query sees the change. Both
 * consult the operation's script before the data, and only a scripted failure ends the call there.
 * Refusals go through Fail, whose text GetLastError hands out.
 */
#include "host/scripted/scripted_pension_amounts.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"
#include "host/scripted/wage_texts.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

class PensionItemObject : public rtl::InterfacedObject<Ijxyltxj_item> {
public:
  explicit PensionItemObject(PensionItem item = {}) : item_(std::move(item)) {}
  const PensionItem& Item() const { return item_; }

  void GetHandlingTime(std::string& text) override { text = item_.handlingTime; }
  void GetRevocable(std::string& flag) override { flag = item_.revocable; }
  void GetAmount(std::string& text) override { text = item_.amount; }
  void GetAgencyCode(std::string& code) override { code = item_.agency; }
  void GetReserved(std::string& text) override { text = item_.reserved; }
  void GetName(std::string& text) override { text = item_.name; }
  void GetMonthFrom(std::string& month) override { month = item_.monthFrom; }
  void GetMonthTo(std::string& month) override { month = item_.monthTo; }
  void GetIdNumber(std::string& text) override { text = item_.idNumber; }
  void GetIdTypeCode(std::string& code) override { code = item_.idType; }
  void SetHandlingTime(const std::string& text) override { item_.handlingTime = text; }
  void SetRevocable(const std::string& flag) override { item_.revocable = flag; }
  void SetAmount(const std::string& text) override { item_.amount = text; }
  void SetAgencyCode(const std::string& code) override { item_.agency = code; }
  void SetReserved(const std::string& text) override { item_.reserved = text; }
  void SetName(const std::string& text) override { item_.name = text; }
  void SetMonthFrom(const std::string& month) override { item_.monthFrom = month; }
  void SetMonthTo(const std::string& month) override { item_.monthTo = month; }
  void SetIdNumber(const std::string& text) override { item_.idNumber = text; }
  void SetIdTypeCode(const std::string& code) override { item_.idType = code; }

private:
  PensionItem item_;
};

class PensionItemList : public rtl::InterfacedObject<Ijxyltxj_items> {
public:
  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }
  void Clear() override { items_.clear(); }
  void GetItem(int32_t index, rtl::ComPtr<Ijxyltxj_item>& item) override {
    // An index outside the list gives null rather than an error. The sign is tested before the
    // cast, since -1 as size_t would be a huge position.
    item = index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
  }
  void Add(rtl::ComPtr<Ijxyltxj_item> item) { items_.push_back(std::move(item)); }

private:
  std::vector<rtl::ComPtr<Ijxyltxj_item>> items_;
};

class PensionCondition : public rtl::InterfacedObject<Ijxyltxj_qc> {
public:
  void SetName(const std::string& text) override { name = text; }
  void SetIdNumber(const std::string& text) override { idNumber = text; }
  void SetIdTypeCode(const std::string& code) override { idType = code; }

  std::string name;
  std::string idNumber;
  std::string idType;
};

// The item's texts, read through the interface when it is not one of ours.
PensionItem ItemOf(Ijxyltxj_item& item) {
  if (auto* ours = dynamic_cast<PensionItemObject*>(&item)) return ours->Item();
  PensionItem read;
  item.GetHandlingTime(read.handlingTime);
  item.GetRevocable(read.revocable);
  item.GetAmount(read.amount);
  item.GetAgencyCode(read.agency);
  item.GetReserved(read.reserved);
  item.GetName(read.name);
  item.GetMonthFrom(read.monthFrom);
  item.GetMonthTo(read.monthTo);
  item.GetIdNumber(read.idNumber);
  item.GetIdTypeCode(read.idType);
  return read;
}

// The texts are compared exactly, so the same number under another document type is another
// person. Months and amounts play no part: one person may own several items.
bool SamePerson(const PensionItem& a, const PensionItem& b) {
  return a.name == b.name && a.idType == b.idType && a.idNumber == b.idNumber;
}

}  // namespace

// A member without "items" keeps the present list, while an empty array empties it. The type check
// comes before clear(), so a wrong type leaves the old items in place.
void ScriptedPensionAmounts::Load(const nlohmann::json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  script_.Load(member, memberPath, {"items"});
  auto found = member.find("items");
  if (found == member.end()) return;
  RequireArrayOfObjects(*found, memberPath + ".items");
  items_.clear();
  for (const auto& row : *found) {
    // Filled by position: the order must follow the fields of PensionItem, and as all of them are
    // strings a swap would still compile.
    items_.push_back({rtl::JsonMemberText(row, "handlingTime"), rtl::JsonMemberText(row, "revocable"), rtl::JsonMemberText(row, "amount"),
                      rtl::JsonMemberText(row, "agency"), rtl::JsonMemberText(row, "reserved"), rtl::JsonMemberText(row, "name"),
                      rtl::JsonMemberText(row, "monthFrom"), rtl::JsonMemberText(row, "monthTo"), rtl::JsonMemberText(row, "idNumber"),
                      rtl::JsonMemberText(row, "idType")});
  }
}

// Returns false so that a refusal fits in one return statement. A later success does not clear the
// text, so it is meaningful only right after a false result.
bool ScriptedPensionAmounts::Fail(std::string reason) {
  lastError_ = std::move(reason);
  return false;
}

void ScriptedPensionAmounts::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(lastError_);
}

void ScriptedPensionAmounts::NewItem(rtl::ComPtr<Ijxyltxj_item>& item) { item = rtl::MakeCom<PensionItemObject>(); }

void ScriptedPensionAmounts::NewItems(rtl::ComPtr<Ijxyltxj_items>& items) { items = rtl::MakeCom<PensionItemList>(); }

void ScriptedPensionAmounts::NewCondition(rtl::ComPtr<Ijxyltxj_qc>& condition) {
  condition = rtl::MakeCom<PensionCondition>();
}

bool ScriptedPensionAmounts::Query(Ijxyltxj_qc* condition, Ijxyltxj_items* items, IProgressView*) {
  auto* wanted = dynamic_cast<PensionCondition*>(condition);
  auto* list = dynamic_cast<PensionItemList*>(items);
  if (wanted == nullptr || list == nullptr) return Fail("查询条件或结果列表无效");
  // A scripted success does not replace the data: the search below still runs.
  if (script_.Scripted("Query") && !script_.AnswerFlag("Query", {wanted->idType})) return Fail(script_.LastError());
  if (!script_.Scripted("Query")) script_.Record("Query", {wanted->idType});
  const PensionItem person{"", "", "", "", "", wanted->name, "", "", wanted->idNumber, wanted->idType};
  for (const PensionItem& item : items_) {
    // Matches are appended, so a list used before keeps its earlier entries unless the caller
    // clears it. Each match is a new object, and editing it does not touch items_.
    if (SamePerson(item, person)) list->Add(rtl::MakeCom<PensionItemObject>(item));
  }
  return true;
}

bool ScriptedPensionAmounts::Submit(const std::string& operation, Ijxyltxj_item* item, IProgressView*) {
  if (item == nullptr) return Fail("没有要提交的数据");
  const PensionItem given = ItemOf(*item);
  const nlohmann::json arguments = {operation, given.monthFrom, given.monthTo};
  if (script_.Scripted("Submit") && !script_.AnswerFlag("Submit", arguments)) return Fail(script_.LastError());
  if (!script_.Scripted("Submit")) script_.Record("Submit", arguments);
  if (operation == "1") return Add(given);
  if (operation == "6") return Revoke(given);
  return Fail("不支持的操作类型");
}

// Taken by value because the revocable flag and handling time are overwritten, whatever the caller
// supplied. Nothing looks for an equal item, so submitting twice keeps two.
bool ScriptedPensionAmounts::Add(PensionItem item) {
  double amount = 0;
  if (!ParseWageText(item.amount, amount) || amount <= 0) return Fail("养老退休金须大于0");
  if (!IsMonthText(item.monthFrom)) return Fail("有效期起格式不正确");
  if (!item.monthTo.empty() && !IsMonthText(item.monthTo)) return Fail("有效期止格式不正确");
  // Text order equals time order for zero-padded, year-first months: "2024-12" sorts before
  // "2025-01". Equal months pass, and an empty last month skips both checks.
  if (!item.monthTo.empty() && item.monthTo < item.monthFrom) return Fail("有效期止须大于等于有效期起");
  item.revocable = "Y";
  // Revoke compares this text exactly, so an item to be revoked has to carry the time that Query
  // returned.
  item.handlingTime = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  items_.push_back(std::move(item));
  return true;
}

bool ScriptedPensionAmounts::Revoke(const PensionItem& item) {
  auto found = std::find_if(items_.begin(), items_.end(), [&](const PensionItem& kept) {
    return SamePerson(kept, item) && kept.monthFrom == item.monthFrom && kept.handlingTime == item.handlingTime;
  });
  // The end test must come first, as the end iterator cannot be dereferenced. The flag is read
  // from the kept item, so a "Y" in the caller's item has no effect.
  if (found == items_.end() || found->revocable != "Y") return Fail("该养老退休金信息不可撤销");
  items_.erase(found);
  return true;
}

}  // namespace host
