/*
 * Holds the current company's fields in memory and converts them to and from JSON. The accessors
 * each touch one member of fields_, while SaveToJson and LoadFromJson walk kTextKeys for the texts
 * and treat SFSSGS separately. Loading replaces the whole set at once and drops the registration
 * text, so that text has to be set again after each load.
 */
#include "carravel/data/kjywr_info.h"
#include "rtl/json_member_text.h"

#include <array>

#include <nlohmann/json.hpp>

namespace carravel {

namespace {

constexpr char kKjywrInfoClassName[] = "TKjywrInfoImpl";
constexpr char kSfssgsKey[] = "SFSSGS";

// Pairs a JSON key with the member it fills. Saving and loading share this table, so a text field
// added to Fields but not listed there would be left out of the JSON and emptied by every load.
struct TextKey {
  const char* key;
  std::string TKjywrInfoImpl::Fields::*field;
};

using Fields = TKjywrInfoImpl::Fields;

// The text members of the company JSON; "SFSSGS" is the one integer.
constexpr std::array<TextKey, 27> kTextKeys{{
    {"DJXH", &Fields::DJXH},
    {"KJYWRBM", &Fields::KJYWRBM},
    {"KJYWRMC", &Fields::KJYWRMC},
    {"ZGSWJG", &Fields::ZGSWJG},
    {"ZGSWJGMC", &Fields::ZGSWJGMC},
    {"ZGSWSKFJDM", &Fields::ZGSWSKFJDM},
    {"ZGSWSKFJMC", &Fields::ZGSWSKFJMC},
    {"LXDZ", &Fields::LXDZ},
    {"LXDH", &Fields::LXDH},
    {"YZBM", &Fields::YZBM},
    {"DZXX", &Fields::DZXX},
    {"CWFZR", &Fields::CWFZR},
    {"FRDB", &Fields::FRDB},
    {"HYDM", &Fields::HYDM},
    {"HYMC", &Fields::HYMC},
    {"DJZCLX", &Fields::DJZCLX},
    {"DJZCLXMC", &Fields::DJZCLXMC},
    {"BSRXM", &Fields::BSRXM},
    {"XZQHDM", &Fields::XZQHDM},
    {"LXR", &Fields::LXR},
    {"DJRQ", &Fields::DJRQ},
    {"BZ", &Fields::BZ},
    {"KZZTDJLXDM", &Fields::KZZTDJLXDM},
    {"KZZTDJLXMC", &Fields::KZZTDJLXMC},
    {"NSRZTDM", &Fields::NSRZTDM},
    {"NSRZTMC", &Fields::NSRZTMC},
    {"JFRLX", &Fields::JFRLX}
}};

// Answers 0 unless the member exists and is a JSON integer: 1 gives 1, while "1", 1.0, true and
// null all give 0.
int32_t IntegerMember(const nlohmann::json& object, const char* key) {
  auto member = object.find(key);
  return member != object.end() && member->is_number_integer() ? member->get<int32_t>() : 0;
}

}  // namespace

const host::ServiceClassRef kKjywrInfoImplClass =
    host::MakeServiceClass<TKjywrInfoImpl, common::IKjywrInfo>(kKjywrInfoClassName);

// The table is built on the first call and shared by all instances; it links to the base class's
// table, so the properties published there remain part of it.
const common::BusinessPropertyTableBase& TKjywrInfoImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TKjywrInfoImpl> table(kKjywrInfoClassName, TBusinessObject::Table());
  return table;
}

// The getters return copies, so a text fetched before a company switch keeps the old company's
// value. BSRXM lives only here and in the JSON: the KJYWRXXB column list has no such column.
std::string TKjywrInfoImpl::GetBsrxm() { return fields_.BSRXM; }
std::string TKjywrInfoImpl::GetZgswjg() { return fields_.ZGSWJG; }
std::string TKjywrInfoImpl::GetCwfzr() { return fields_.CWFZR; }
std::string TKjywrInfoImpl::GetDjzclx() { return fields_.DJZCLX; }
std::string TKjywrInfoImpl::GetFrdb() { return fields_.FRDB; }
std::string TKjywrInfoImpl::GetDzxx() { return fields_.DZXX; }
std::string TKjywrInfoImpl::GetDjxh() { return fields_.DJXH; }
std::string TKjywrInfoImpl::GetLxdz() { return fields_.LXDZ; }
std::string TKjywrInfoImpl::GetKjywrbm() { return fields_.KJYWRBM; }
std::string TKjywrInfoImpl::GetYzbm() { return fields_.YZBM; }
std::string TKjywrInfoImpl::GetZgswjgmc() { return fields_.ZGSWJGMC; }
std::string TKjywrInfoImpl::GetHymc() { return fields_.HYMC; }
std::string TKjywrInfoImpl::GetLxdh() { return fields_.LXDH; }
std::string TKjywrInfoImpl::GetDjzclxmc() { return fields_.DJZCLXMC; }
std::string TKjywrInfoImpl::GetKjywrmc() { return fields_.KJYWRMC; }
std::string TKjywrInfoImpl::GetHydm() { return fields_.HYDM; }
// 0 may mean a stored 0, a member that was absent or no integer when loaded, or an instance not
// loaded yet.
int32_t TKjywrInfoImpl::GetSfssgs() { return fields_.SFSSGS; }
std::string TKjywrInfoImpl::GetXzqhdm() { return fields_.XZQHDM; }
std::string TKjywrInfoImpl::GetBz() { return fields_.BZ; }
std::string TKjywrInfoImpl::GetLxr() { return fields_.LXR; }
// Each setter changes its one field in memory and stores nothing; the other fields and the
// registration text stay as they are.
void TKjywrInfoImpl::SetCwfzr(const std::string& value) { fields_.CWFZR = value; }
// Changing DJXH alone does not switch the company, because the remaining fields would still
// describe the previous one. A switch goes through LoadFromJson.
void TKjywrInfoImpl::SetDjxh(const std::string& value) { fields_.DJXH = value; }
void TKjywrInfoImpl::SetDzxx(const std::string& value) { fields_.DZXX = value; }
void TKjywrInfoImpl::SetFrdb(const std::string& value) { fields_.FRDB = value; }
void TKjywrInfoImpl::SetBsrxm(const std::string& value) { fields_.BSRXM = value; }
void TKjywrInfoImpl::SetHydm(const std::string& value) { fields_.HYDM = value; }
void TKjywrInfoImpl::SetHymc(const std::string& value) { fields_.HYMC = value; }
void TKjywrInfoImpl::SetDjzclx(const std::string& value) { fields_.DJZCLX = value; }
void TKjywrInfoImpl::SetDjzclxmc(const std::string& value) { fields_.DJZCLXMC = value; }
void TKjywrInfoImpl::SetKjywrbm(const std::string& value) { fields_.KJYWRBM = value; }
void TKjywrInfoImpl::SetKjywrmc(const std::string& value) { fields_.KJYWRMC = value; }
void TKjywrInfoImpl::SetLxdh(const std::string& value) { fields_.LXDH = value; }
void TKjywrInfoImpl::SetLxdz(const std::string& value) { fields_.LXDZ = value; }
void TKjywrInfoImpl::SetYzbm(const std::string& value) { fields_.YZBM = value; }
void TKjywrInfoImpl::SetZgswjg(const std::string& value) { fields_.ZGSWJG = value; }
void TKjywrInfoImpl::SetZgswjgmc(const std::string& value) { fields_.ZGSWJGMC = value; }
void TKjywrInfoImpl::SetSfssgs(int32_t value) { fields_.SFSSGS = value; }
void TKjywrInfoImpl::SetXzqhdm(const std::string& value) { fields_.XZQHDM = value; }
void TKjywrInfoImpl::SetBz(const std::string& value) { fields_.BZ = value; }
void TKjywrInfoImpl::SetLxr(const std::string& value) { fields_.LXR = value; }
std::string TKjywrInfoImpl::GetDjrq() { return fields_.DJRQ; }
void TKjywrInfoImpl::SetDjrq(const std::string& value) { fields_.DJRQ = value; }
std::string TKjywrInfoImpl::GetZgswskfjdm() { return fields_.ZGSWSKFJDM; }
void TKjywrInfoImpl::SetZgswskfjdm(const std::string& value) { fields_.ZGSWSKFJDM = value; }
std::string TKjywrInfoImpl::GetZgswskfjmc() { return fields_.ZGSWSKFJMC; }
void TKjywrInfoImpl::SetZgswskfjmc(const std::string& value) { fields_.ZGSWSKFJMC = value; }
std::string TKjywrInfoImpl::GetKzztdjlxdm() { return fields_.KZZTDJLXDM; }
std::string TKjywrInfoImpl::GetKzztdjlxmc() { return fields_.KZZTDJLXMC; }
std::string TKjywrInfoImpl::GetNsrztdm() { return fields_.NSRZTDM; }
std::string TKjywrInfoImpl::GetNsrztmc() { return fields_.NSRZTMC; }
void TKjywrInfoImpl::SetKzztdjlxdm(const std::string& value) { fields_.KZZTDJLXDM = value; }
void TKjywrInfoImpl::SetKzztdjlxmc(const std::string& value) { fields_.KZZTDJLXMC = value; }
void TKjywrInfoImpl::SetNsrztdm(const std::string& value) { fields_.NSRZTDM = value; }
void TKjywrInfoImpl::SetNsrztmc(const std::string& value) { fields_.NSRZTMC = value; }
std::string TKjywrInfoImpl::GetJfrlx() { return fields_.JFRLX; }
void TKjywrInfoImpl::SetJfrlx(const std::string& value) { fields_.JFRLX = value; }

// Writes all texts, empty ones too, so the result has the same 28 keys whatever the fields hold.
// The registration text is not among them and does not survive a save and load.
void TKjywrInfoImpl::SaveToJson(nlohmann::json& object) {
  // Discards whatever the caller's object held before, so no foreign keys are mixed in.
  object = nlohmann::json::object();
  // The texts are stored as they are; nlohmann::json expects UTF-8 and by default throws on other
  // bytes when the object is dumped to text.
  for (const TextKey& member : kTextKeys) object[member.key] = fields_.*member.field;
  object[kSfssgsKey] = fields_.SFSSGS;
}

// Replaces all fields and does not merge: after loading an object that holds only DJXH, nothing of
// the previous company is left in the other fields.
void TKjywrInfoImpl::LoadFromJson(const nlohmann::json& object) {
  // Filled apart from fields_, so an exception while reading the members leaves the previous
  // company whole instead of mixing two.
  Fields loaded;
  // Anything but an object, such as null or an array, skips the reading and so resets the instance
  // to empty texts and SFSSGS 0.
  if (object.is_object()) {
    for (const TextKey& member : kTextKeys) loaded.*member.field = rtl::JsonStringMember(object, member.key);
    loaded.SFSSGS = IntegerMember(object, kSfssgsKey);
  }
  fields_ = std::move(loaded);
  // The text belongs to the company just replaced; keeping it would pair it with the new one.
  registrationText_.clear();
}

// Call it after LoadFromJson, not before, because loading clears this text.
void TKjywrInfoImpl::SetRegistrationText(const std::string& text) { registrationText_ = text; }

}  // namespace carravel
