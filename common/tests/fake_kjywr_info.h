/*
 * Implements the company interface over one public record. The accessors, the JSON calls and a
 * test's direct access all work on that record, so a value set one way is seen by the others. The
 * registration text lies beside it and is not part of the JSON.
 */
#pragma once
// Test support: the current company's facts kept in a company record. Each getter and setter reads or
// replaces its one field; the JSON form is the record's.

#include "common/intf/kjywr_info_intf.h"
#include "common/kjywr_entity_json.h"
#include "rtl/interfaced_object.h"

namespace common::testing {

class FakeKjywrInfo : public rtl::InterfacedObject<IKjywrInfo> {
public:
  TKjywrEntity company;

// Takes the accessor's name and the record's field separately because they differ in letter case.
// It serves string fields; the integer one is written out below.
#define M7_FAKE_FIELD(Name, FIELD) \
  std::string Get##Name() override { return company.FIELD; } \
  void Set##Name(const std::string& value) override { company.FIELD = value; }
  M7_FAKE_FIELD(Bsrxm, BSRXM) M7_FAKE_FIELD(Zgswjg, ZGSWJG) M7_FAKE_FIELD(Cwfzr, CWFZR)
  M7_FAKE_FIELD(Djzclx, DJZCLX) M7_FAKE_FIELD(Frdb, FRDB) M7_FAKE_FIELD(Dzxx, DZXX) M7_FAKE_FIELD(Djxh, DJXH)
  M7_FAKE_FIELD(Lxdz, LXDZ) M7_FAKE_FIELD(Kjywrbm, KJYWRBM) M7_FAKE_FIELD(Yzbm, YZBM)
  M7_FAKE_FIELD(Zgswjgmc, ZGSWJGMC) M7_FAKE_FIELD(Hymc, HYMC) M7_FAKE_FIELD(Lxdh, LXDH)
  M7_FAKE_FIELD(Djzclxmc, DJZCLXMC) M7_FAKE_FIELD(Kjywrmc, KJYWRMC) M7_FAKE_FIELD(Hydm, HYDM)
  M7_FAKE_FIELD(Xzqhdm, XZQHDM) M7_FAKE_FIELD(Bz, BZ) M7_FAKE_FIELD(Lxr, LXR) M7_FAKE_FIELD(Djrq, DJRQ)
  M7_FAKE_FIELD(Zgswskfjdm, ZGSWSKFJDM) M7_FAKE_FIELD(Zgswskfjmc, ZGSWSKFJMC)
  M7_FAKE_FIELD(Kzztdjlxdm, KZZTDJLXDM) M7_FAKE_FIELD(Kzztdjlxmc, KZZTDJLXMC) M7_FAKE_FIELD(Nsrztdm, NSRZTDM)
  M7_FAKE_FIELD(Nsrztmc, NSRZTMC) M7_FAKE_FIELD(Jfrlx, JFRLX)
#undef M7_FAKE_FIELD

  int32_t GetSfssgs() override { return company.SFSSGS; }
  void SetSfssgs(int32_t value) override { company.SFSSGS = value; }
  // Replaces the whole object, so anything the caller had put in it is lost.
  void SaveToJson(nlohmann::json& object) override { object = KjywrEntityToJson(company); }
  void LoadFromJson(const nlohmann::json& object) override {
    // Starts from an empty record, so that a field the JSON does not set cannot keep the former
    // company's value.
    company = TKjywrEntity{};
    JsonToKjywrEntity(company, object);
  }
  // Just stored, for a test to read from the public field.
  void SetRegistrationText(const std::string& text) override { registrationText = text; }

  std::string registrationText;
};

}  // namespace common::testing
