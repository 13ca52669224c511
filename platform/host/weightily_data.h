#pragma once
// The host's local-data component: binds the library handed to Open (Ulmaris) and asks it for the
// current company's file, which lies beside the opened database file as "Data_<djxh>.db". In template
// mode the opened file is the template; otherwise the host's own template is copied.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/weightily_data_intf.h"
#include "rtl/interfaced_object.h"
#include "win/types.h"

namespace host {

class WeightilyData : public rtl::InterfacedObject<IWeightilyData> {
public:
  using OpenCompanyProc = int (*)(const char* templateFile, const char* companyFile, const char* key, char* error,
                                  int errorSize);
  inline static constexpr char kOpenCompanyExport[] = "UlmarisOpenCompany";

  // hostTemplate: the template used outside template mode; key: the company files' key.
  WeightilyData(std::string hostTemplate, std::string key);
  ~WeightilyData() override;

  void SetTemplateMode(bool templateMode) override;
  void Open(const std::string& databaseFile, const std::string& libraryFile) override;
  void RegisterTable(const std::string& table, const std::string& keyColumn, int32_t batch) override;
  void SwitchCompany(const std::string& djxh) override;
  void Close() override;

  // What the component was told, for the host program and tests to read.
  struct Calls {
    std::vector<std::string> lines;  // "SetTemplateMode 0", "Open <db> <library>", ...
    std::string currentFile;         // the current company's file, "" when none
  };
  Calls Recorded() const;

private:
  void CloseLocked();

  const std::string hostTemplate_;
  const std::string key_;
  mutable std::mutex mutex_;
  bool templateMode_ = false;
  std::string databaseFile_;
  win::HMODULE library_ = 0;
  OpenCompanyProc openCompany_ = nullptr;
  Calls calls_;
};

}  // namespace host
