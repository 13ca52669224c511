#pragma once
// The parameter-control rules service: the rules of "Dictionary\CskzGz.dat", loaded when the service
// library creates the service and again after a refresh from the gateway (task "0002") brought a new
// rule set. The file holds the gateway's reply data as it came: {"cskzGz": {"md5", "gzLb": [{"mc",
// "swjgdm", "nr"}]}}; the "md5" stamp goes back with the next refresh, so that the gateway sends a new
// set only when the rules changed.

#include <cstdint>
#include <string>

#include "carravel/system/cs_list.h"
#include "common/business_object.h"
#include "common/intf/cskz_gz_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TCskzGzImpl : public common::BusinessObject<common::ICskzGzService, common::IBusinessObject> {
public:
  TCskzGzImpl();

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool UpdateCskzGz(const std::string& djxh, std::string& errorText, host::IProgressView* progress,
                    int32_t weight) override;
  void GetCskzValue(const std::string& name, const std::string& defaultValue, std::string& value) override;

  // The version stamp of the rules held; "" when none are.
  const std::string& Md5() const { return md5_; }

private:
  // Replaces the rules held by those of the file. A missing file leaves none; a file that cannot be
  // read as a rule set leaves none and is logged.
  void LoadCskzGz();
  std::string RefreshBody(const std::string& djxh) const;

  TCsList list_;
  std::string md5_;
  std::string fileName_;
};

extern const host::ServiceClassRef kCskzGzImplClass;

// The rules of the file's JSON text added to list ("gzLb" elements that are objects); returns the set's
// "md5" stamp. rtl::EConvertError when the text holds no rule set, rtl::Exception when it is no JSON.
std::string ReadCskzRuleSet(const std::string& text, TCsList& list);

}  // namespace carravel
