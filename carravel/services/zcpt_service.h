#pragma once
// TZcptServiceImpl: the support-platform request (task "0233").

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "carravel/core/sb_base_obj.h"
#include "common/intf/zcpt_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TZcptServiceImpl : public TSBBaseObj<common::IZcptServiceIntf> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool synInvokeZcpt(const nlohmann::json& request, std::string& serialNo) override;
  int32_t synInvokeZcptFk(const std::string& serialNo, const std::string& key, nlohmann::json& result,
                          bool check) override;

private:
  // Reads the answered data; false with the error text set when the platform refused.
  bool ReadAnswer(const std::string& data, const std::string& key, nlohmann::json& result, bool check);
};

extern const host::ServiceClassRef kZcptServiceImplClass;

}  // namespace carravel
