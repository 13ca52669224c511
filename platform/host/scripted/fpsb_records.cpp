/*
 * Implements the text record and the record list behind the batched declaration's interfaces.
 * Reads go straight to the record's fields, while a first change to shared fields moves the record
 * to its own copy. The list holds counted pointers and answers an index out of range with null.
 */
#include "host/scripted/fpsb_records.h"

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

rtl::ComPtr<FpsbRecord> FpsbRecord::Sharing(std::shared_ptr<const nlohmann::json> fields) {
  return rtl::MakeCom<FpsbRecord>(SharedFields{std::move(fields)});
}

void FpsbRecord::GetField(const std::string& name, std::string& text) { text = rtl::JsonMemberText(*fields_, name); }

// The record's own fields are made only on its first change, from the shared ones.
void FpsbRecord::SetField(const std::string& name, const std::string& text) {
  // Fields that are not shared were created as a non-const object by the constructor, so the const
  // may be cast away and they are changed in place.
  auto own = shared_ ? std::make_shared<nlohmann::json>(*fields_)
                     : std::const_pointer_cast<nlohmann::json>(std::move(fields_));
  (*own)[name] = text;
  fields_ = std::move(own);
  shared_ = false;
}

void FpsbRecord::ToJson(nlohmann::json& record) { record = *fields_; }

int32_t FpsbRecordList::GetCount() { return static_cast<int32_t>(records_.size()); }

rtl::ComPtr<IFpsbRecord> FpsbRecordList::GetRecord(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= records_.size()) return nullptr;
  return records_[static_cast<size_t>(index)];
}

int32_t FpsbRecordList::Add(IFpsbRecord* record) {
  records_.emplace_back(record);
  return static_cast<int32_t>(records_.size()) - 1;
}

void FpsbRecordList::Clear() { records_.clear(); }

}  // namespace host
