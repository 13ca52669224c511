#pragma once
// The company-manager library: of its exports only "UpgradeApp" is used, with a writable parameter
// buffer; its result is not examined.

#include <cstdint>
#include <memory>

#include "pellidor/shell/base_dll.h"

namespace pellidor {

class TFeltrim : public TBaseDll {
public:
  using UpgradeAppProc = int32_t (*)(char* buffer);

  explicit TFeltrim(std::string fileName);

  bool Bound() const { return upgradeApp_ != nullptr; }
  // 0 when the library or its export is missing.
  int32_t UpgradeApp(char* buffer);

protected:
  void Bind(win::HMODULE handle) override;
  void Unbind() override;

private:
  UpgradeAppProc upgradeApp_ = nullptr;
};

// The library file: "Modules\JexModules.dll" under the host folder when it is there, else
// "Modules\Feltrim.dll".
std::string FeltrimFileName();
// The process's one instance, made on first use; freed (with its library) when the plug-in unloads.
TFeltrim& GetFeltrim();

}  // namespace pellidor
