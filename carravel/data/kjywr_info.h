#pragma once
// TKjywrInfoImpl: the facts of the company the client currently works for. One instance, cached by the
// service library, is shared by every plug-in; a company switch replaces every field through
// LoadFromJson. A new instance holds empty texts and SFSSGS 0.

#include "common/business_object.h"
#include "common/intf/kjywr_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TKjywrInfoImpl : public common::BusinessObject<common::IKjywrInfo, common::IBusinessObject> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void GetBsrxm(std::string& value) override;
  void GetZgswjg(std::string& value) override;
  void GetCwfzr(std::string& value) override;
  void GetDjzclx(std::string& value) override;
  void GetFrdb(std::string& value) override;
  void GetDzxx(std::string& value) override;
  void GetDjxh(std::string& value) override;
  void GetLxdz(std::string& value) override;
  void GetKjywrbm(std::string& value) override;
  void GetYzbm(std::string& value) override;
  void GetZgswjgmc(std::string& value) override;
  void GetHymc(std::string& value) override;
  void GetLxdh(std::string& value) override;
  void GetDjzclxmc(std::string& value) override;
  void GetKjywrmc(std::string& value) override;
  void GetHydm(std::string& value) override;
  void GetSfssgs(int32_t& value) override;
  void GetXzqhdm(std::string& value) override;
  void GetBz(std::string& value) override;
  void GetLxr(std::string& value) override;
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
  void GetDjrq(std::string& value) override;
  void SetDjrq(const std::string& value) override;
  void GetZgswskfjdm(std::string& value) override;
  void SetZgswskfjdm(const std::string& value) override;
  void GetZgswskfjmc(std::string& value) override;
  void SetZgswskfjmc(const std::string& value) override;
  void GetKzztdjlxdm(std::string& value) override;
  void GetKzztdjlxmc(std::string& value) override;
  void GetNsrztdm(std::string& value) override;
  void GetNsrztmc(std::string& value) override;
  void SetKzztdjlxdm(const std::string& value) override;
  void SetKzztdjlxmc(const std::string& value) override;
  void SetNsrztdm(const std::string& value) override;
  void SetNsrztmc(const std::string& value) override;
  void GetJfrlx(std::string& value) override;
  void SetJfrlx(const std::string& value) override;
  void SaveToJson(nlohmann::json& object) override;
  void LoadFromJson(const nlohmann::json& object) override;

  struct Fields {
    std::string DJXH, KJYWRBM, KJYWRMC, ZGSWJG, ZGSWJGMC, LXDZ, LXDH, YZBM, DZXX, CWFZR, FRDB, HYDM, HYMC, DJZCLX,
        DJZCLXMC, BSRXM;
    int32_t SFSSGS = 0;
    std::string XZQHDM, LXR, BZ, DJRQ, ZGSWSKFJDM, ZGSWSKFJMC, NSRZTDM, NSRZTMC, KZZTDJLXDM, KZZTDJLXMC, JFRLX;
  };

private:
  Fields fields_;
};

extern const host::ServiceClassRef kKjywrInfoImplClass;

}  // namespace carravel
