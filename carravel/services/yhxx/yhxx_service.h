#pragma once
// TYhxxServiceImpl: the bank dictionaries of task "0125", loaded by the first successful GetYhxxpz and
// kept for the life of the object, and the regional file "pkyhhbDm.dat".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/core/sb_base_obj.h"
#include "carravel/services/yhxx/yhxx_dictionaries.h"
#include "common/intf/yhxx_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TYhxxServiceImpl : public TSBBaseObj<common::IYhxxServiceIntf> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool GetYhxxpz(const std::string& djxh, host::IProgressView* progress, int32_t span) override;
  void GetYhhbLb(nlohmann::json& list) override;
  const std::vector<const common::TXzqhInfo*>& GetXzqhInfoList() override;
  void GetYhhbMc(const std::string& yhhbDm, std::string& name) override;
  void GetXzqhMc(const std::string& xzqhDm, std::string& name) override;
  void GetYhyywdMc(const std::string& yhyywdDm, std::string& name) override;
  std::unique_ptr<rtl::StringList> GetPkyhhbDmList() override;
  const std::vector<const common::TYhhbInfo*>& GetYhhbInfoList() override;
  const std::vector<const common::TBankInfo*>& GetBankInfoList() override;
  void GetBzList(nlohmann::json& list) override;
  void GetHbMc(const std::string& hbszDm, std::string& name) override;
  void GetYhyywdJson(const std::string& yhyywdDm, nlohmann::json& branch) override;

private:
  bool Loaded() const;
  // Asks the gateway and builds the dictionaries from its reply.
  bool Load(const std::string& djxh, host::IProgressView* progress, int32_t span);
  // Keeps the reply's three arrays and builds from them; a failed build drops them and raises.
  void Keep(nlohmann::json reply);
  const common::TBankInfo* Branch(const std::string& yhyywdDm) const;

  nlohmann::json yhhbLb_;      // null until loaded
  nlohmann::json yhyywdList_;  // null until loaded
  nlohmann::json bzList_;      // null until loaded
  YhxxDictionaries dictionaries_;
};

extern const host::ServiceClassRef kYhxxServiceImplClass;

}  // namespace carravel
