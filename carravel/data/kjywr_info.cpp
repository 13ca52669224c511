#include "carravel/data/kjywr_info.h"

#include <array>

namespace carravel {

namespace {

constexpr char kClassName[] = "TKjywrInfoImpl";
constexpr char kSfssgsKey[] = "SFSSGS";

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

std::string TextMember(const nlohmann::json& object, const char* key) {
  auto member = object.find(key);
  return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

int32_t IntegerMember(const nlohmann::json& object, const char* key) {
  auto member = object.find(key);
  return member != object.end() && member->is_number_integer() ? member->get<int32_t>() : 0;
}

}  // namespace

const host::ServiceClassRef kKjywrInfoImplClass =
    host::MakeServiceClass<TKjywrInfoImpl, common::IKjywrInfo>(kClassName);

const common::BusinessPropertyTableBase& TKjywrInfoImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TKjywrInfoImpl> table(kClassName, TBusinessObject::Table());
  return table;
}

void TKjywrInfoImpl::GetBsrxm(std::string& value) { value = fields_.BSRXM; }
void TKjywrInfoImpl::GetZgswjg(std::string& value) { value = fields_.ZGSWJG; }
void TKjywrInfoImpl::GetCwfzr(std::string& value) { value = fields_.CWFZR; }
void TKjywrInfoImpl::GetDjzclx(std::string& value) { value = fields_.DJZCLX; }
void TKjywrInfoImpl::GetFrdb(std::string& value) { value = fields_.FRDB; }
void TKjywrInfoImpl::GetDzxx(std::string& value) { value = fields_.DZXX; }
void TKjywrInfoImpl::GetDjxh(std::string& value) { value = fields_.DJXH; }
void TKjywrInfoImpl::GetLxdz(std::string& value) { value = fields_.LXDZ; }
void TKjywrInfoImpl::GetKjywrbm(std::string& value) { value = fields_.KJYWRBM; }
void TKjywrInfoImpl::GetYzbm(std::string& value) { value = fields_.YZBM; }
void TKjywrInfoImpl::GetZgswjgmc(std::string& value) { value = fields_.ZGSWJGMC; }
void TKjywrInfoImpl::GetHymc(std::string& value) { value = fields_.HYMC; }
void TKjywrInfoImpl::GetLxdh(std::string& value) { value = fields_.LXDH; }
void TKjywrInfoImpl::GetDjzclxmc(std::string& value) { value = fields_.DJZCLXMC; }
void TKjywrInfoImpl::GetKjywrmc(std::string& value) { value = fields_.KJYWRMC; }
void TKjywrInfoImpl::GetHydm(std::string& value) { value = fields_.HYDM; }
void TKjywrInfoImpl::GetSfssgs(int32_t& value) { value = fields_.SFSSGS; }
void TKjywrInfoImpl::GetXzqhdm(std::string& value) { value = fields_.XZQHDM; }
void TKjywrInfoImpl::GetBz(std::string& value) { value = fields_.BZ; }
void TKjywrInfoImpl::GetLxr(std::string& value) { value = fields_.LXR; }
void TKjywrInfoImpl::SetCwfzr(const std::string& value) { fields_.CWFZR = value; }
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
void TKjywrInfoImpl::GetDjrq(std::string& value) { value = fields_.DJRQ; }
void TKjywrInfoImpl::SetDjrq(const std::string& value) { fields_.DJRQ = value; }
void TKjywrInfoImpl::GetZgswskfjdm(std::string& value) { value = fields_.ZGSWSKFJDM; }
void TKjywrInfoImpl::SetZgswskfjdm(const std::string& value) { fields_.ZGSWSKFJDM = value; }
void TKjywrInfoImpl::GetZgswskfjmc(std::string& value) { value = fields_.ZGSWSKFJMC; }
void TKjywrInfoImpl::SetZgswskfjmc(const std::string& value) { fields_.ZGSWSKFJMC = value; }
void TKjywrInfoImpl::GetKzztdjlxdm(std::string& value) { value = fields_.KZZTDJLXDM; }
void TKjywrInfoImpl::GetKzztdjlxmc(std::string& value) { value = fields_.KZZTDJLXMC; }
void TKjywrInfoImpl::GetNsrztdm(std::string& value) { value = fields_.NSRZTDM; }
void TKjywrInfoImpl::GetNsrztmc(std::string& value) { value = fields_.NSRZTMC; }
void TKjywrInfoImpl::SetKzztdjlxdm(const std::string& value) { fields_.KZZTDJLXDM = value; }
void TKjywrInfoImpl::SetKzztdjlxmc(const std::string& value) { fields_.KZZTDJLXMC = value; }
void TKjywrInfoImpl::SetNsrztdm(const std::string& value) { fields_.NSRZTDM = value; }
void TKjywrInfoImpl::SetNsrztmc(const std::string& value) { fields_.NSRZTMC = value; }
void TKjywrInfoImpl::GetJfrlx(std::string& value) { value = fields_.JFRLX; }
void TKjywrInfoImpl::SetJfrlx(const std::string& value) { fields_.JFRLX = value; }

void TKjywrInfoImpl::SaveToJson(nlohmann::json& object) {
  object = nlohmann::json::object();
  for (const TextKey& member : kTextKeys) object[member.key] = fields_.*member.field;
  object[kSfssgsKey] = fields_.SFSSGS;
}

void TKjywrInfoImpl::LoadFromJson(const nlohmann::json& object) {
  Fields loaded;
  if (object.is_object()) {
    for (const TextKey& member : kTextKeys) loaded.*member.field = TextMember(object, member.key);
    loaded.SFSSGS = IntegerMember(object, kSfssgsKey);
  }
  fields_ = std::move(loaded);
}

}  // namespace carravel
