/*
 * Declares the in-memory company record that plug-ins reach through common::IKjywrInfo. The
 * accessors work on a single Fields value, which lets a load swap all of them in one move. The
 * registration text is kept beside that value, outside the JSON, and lasts until the next load or
 * the next SetRegistrationText.
 */
#pragma once
// TKjywrInfoImpl: the facts of the company the client currently works for. One instance, cached by the
// service library, is shared by every plug-in; a company switch replaces every field through
// LoadFromJson. A new instance holds empty texts and SFSSGS 0.

#include "common/business_object.h"
#include "common/intf/kjywr_info_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

// Since the instance is shared, a value set by one plug-in is what the next one reads, and there
// is no copy per caller.
class TKjywrInfoImpl : public common::BusinessObject<common::IKjywrInfo, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  std::string GetBsrxm() override;
  std::string GetZgswjg() override;
  std::string GetCwfzr() override;
  std::string GetDjzclx() override;
  std::string GetFrdb() override;
  std::string GetDzxx() override;
  std::string GetDjxh() override;
  std::string GetLxdz() override;
  std::string GetKjywrbm() override;
  std::string GetYzbm() override;
  std::string GetZgswjgmc() override;
  std::string GetHymc() override;
  std::string GetLxdh() override;
  std::string GetDjzclxmc() override;
  std::string GetKjywrmc() override;
  std::string GetHydm() override;
  int32_t GetSfssgs() override;
  std::string GetXzqhdm() override;
  std::string GetBz() override;
  std::string GetLxr() override;
  void SetCwfzr(const std::string& value) override;
  void SetDjxh(const std::string& value) override;
  void SetDzxx(const std::string& value) override;
  void SetFrdb(const std::string& value) override;
  void SetBsrxm(const std::string& value) override;
  void SetHydm(const std::string& value) override;
  void SetHymc(const std::string& value) override;
  void SetDjzclx(const std::string& value) override;
  void SetDjzclxmc(const std::string& value) override;
  void SetKjywrbm(const std::string& value) override;
  void SetKjywrmc(const std::string& value) override;
  void SetLxdh(const std::string& value) override;
  void SetLxdz(const std::string& value) override;
  void SetYzbm(const std::string& value) override;
  void SetZgswjg(const std::string& value) override;
  void SetZgswjgmc(const std::string& value) override;
  void SetSfssgs(int32_t value) override;
  void SetXzqhdm(const std::string& value) override;
  void SetBz(const std::string& value) override;
  void SetLxr(const std::string& value) override;
  std::string GetDjrq() override;
  void SetDjrq(const std::string& value) override;
  std::string GetZgswskfjdm() override;
  void SetZgswskfjdm(const std::string& value) override;
  std::string GetZgswskfjmc() override;
  void SetZgswskfjmc(const std::string& value) override;
  std::string GetKzztdjlxdm() override;
  std::string GetKzztdjlxmc() override;
  std::string GetNsrztdm() override;
  std::string GetNsrztmc() override;
  void SetKzztdjlxdm(const std::string& value) override;
  void SetKzztdjlxmc(const std::string& value) override;
  void SetNsrztdm(const std::string& value) override;
  void SetNsrztmc(const std::string& value) override;
  std::string GetJfrlx() override;
  void SetJfrlx(const std::string& value) override;
  // Replaces the caller's object completely. SaveToJson and LoadFromJson use the same keys, so
  // what one writes the other can read back.
  void SaveToJson(nlohmann::json& object) override;
  // Also clears the registration text, and takes a value that is not an object as an empty
  // company.
  void LoadFromJson(const nlohmann::json& object) override;
  void SetRegistrationText(const std::string& text) override;
  // Returns a reference, unlike the getters above: the text behind it changes with the next load
  // or SetRegistrationText, so copy it if it must last.
  const std::string& RegistrationText() const { return registrationText_; }

  // Public because the key table in the .cpp file names its members through pointers. A new text
  // needs an entry there as well as a member here.
  struct Fields {
    std::string DJXH, KJYWRBM, KJYWRMC, ZGSWJG, ZGSWJGMC, LXDZ, LXDH, YZBM, DZXX, CWFZR, FRDB, HYDM, HYMC, DJZCLX,
        DJZCLXMC, BSRXM;
    // The explicit 0 matters: a plain integer member would otherwise start undefined, while the
    // strings start empty by themselves.
    int32_t SFSSGS = 0;
    std::string XZQHDM, LXR, BZ, DJRQ, ZGSWSKFJDM, ZGSWSKFJMC, NSRZTDM, NSRZTMC, KZZTDJLXDM, KZZTDJLXMC, JFRLX;
  };

private:
  Fields fields_;
  std::string registrationText_;  // of the company loaded last
};

extern const host::ServiceClassRef kKjywrInfoImplClass;

}  // namespace carravel
