#include "ostrane/company/company_manager_seams.h"

#include "common/log.h"

namespace ostrane {

namespace {

class PendingCompanyManager : public ICompanyManager {
public:
  bool OpenCompanyManager(const std::string&) override { return NotBuilt(); }
  bool CurrentParams(std::string&) override { return false; }
  void ShowAssociations(const std::string&) override { NotBuilt(); }
  bool LoginToCompany(const common::TKjywrEntity&, std::string& error) override {
    error = "企业管理尚不可用";
    return NotBuilt();
  }

private:
  static bool NotBuilt() {
    common::LogError("[startup] the company manager is not available yet");
    return false;
  }
};

PendingCompanyManager pending;
ICompanyManager* installed = nullptr;

}  // namespace

ICompanyManager& GetCompanyManager() { return installed != nullptr ? *installed : pending; }
void SetCompanyManager(ICompanyManager* manager) { installed = manager; }

}  // namespace ostrane
