/*
 * Binds a library loaded by path and has its export prepare one company's file at a time. Open
 * must succeed before SwitchCompany; Close, another Open and the destructor drop the library, its
 * entry point and the current file together. One mutex covers all of this, and each interface
 * operation records its line before it can throw, so failed calls show up too.
 */
#include "host/weightily_data.h"

#include <array>

#include "host/company_file.h"
#include "rtl/exception.h"
#include "win/module.h"
#include "win/path.h"

namespace host {

WeightilyData::WeightilyData(std::string hostTemplate, std::string key)
    : hostTemplate_(std::move(hostTemplate)), key_(std::move(key)) {}

WeightilyData::~WeightilyData() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

void WeightilyData::SetTemplateMode(bool templateMode) {
  std::lock_guard lock(mutex_);
  templateMode_ = templateMode;
  calls_.lines.push_back(std::string("SetTemplateMode ") + (templateMode ? "1" : "0"));
}

void WeightilyData::Open(const std::string& databaseFile, const std::string& libraryFile) {
  std::lock_guard lock(mutex_);
  // Closed first, so an Open that throws leaves no library bound rather than the earlier one.
  CloseLocked();
  calls_.lines.push_back("Open " + databaseFile + " " + libraryFile);
  const win::HMODULE library = win::LoadLibrary(libraryFile);
  if (library == 0) throw rtl::Exception("The local-data library cannot be loaded: " + libraryFile);
  auto openCompany = win::GetProcAddressAs<OpenCompanyProc>(library, kOpenCompanyExport);
  if (openCompany == nullptr) {
    win::FreeLibrary(library);
    throw rtl::Exception("The local-data library lacks " + std::string(kOpenCompanyExport) + ": " + libraryFile);
  }
  // Stored only once both steps succeeded: a non-null openCompany_ means library_ is held.
  library_ = library;
  openCompany_ = openCompany;
  databaseFile_ = win::ResolvePath(databaseFile);
}

void WeightilyData::RegisterTable(const std::string& table, const std::string& keyColumn, int32_t batch) {
  std::lock_guard lock(mutex_);
  calls_.lines.push_back("RegisterTable " + table + " " + keyColumn + " " + std::to_string(batch));
}

void WeightilyData::SwitchCompany(const std::string& djxh) {
  std::lock_guard lock(mutex_);
  calls_.lines.push_back("SwitchCompany " + djxh);
  if (openCompany_ == nullptr) throw rtl::Exception("The local data is not open");
  // The serial number names a file: anything but digits and letters could leave the data folder.
  if (!IsSerialNumber(djxh)) throw rtl::Exception("Not a registration serial number");
  // With /data/main.db open and the number 123 this gives /data/Data_123.db.
  const std::string companyFile = win::ExtractFilePath(databaseFile_) + "Data_" + djxh + ".db";
  const std::string templateFile = templateMode_ ? databaseFile_ : hostTemplate_;
  std::array<char, 1024> error{};
  // Zero means failure; the buffer starts zeroed, so the message just ends early when the library
  // writes no reason.
  if (openCompany_(templateFile.c_str(), companyFile.c_str(), key_.c_str(), error.data(),
                   static_cast<int>(error.size())) == 0) {
    throw rtl::Exception(std::string("The company's local data cannot be prepared: ") + error.data());
  }
  calls_.currentFile = companyFile;
}

void WeightilyData::Close() {
  std::lock_guard lock(mutex_);
  calls_.lines.push_back("Close");
  CloseLocked();
}

// The caller holds mutex_, which one thread cannot lock twice. Closing again does nothing more;
// the mode and the recorded lines stay.
void WeightilyData::CloseLocked() {
  if (library_ != 0) win::FreeLibrary(library_);
  library_ = 0;
  openCompany_ = nullptr;
  calls_.currentFile.clear();
}

WeightilyData::Calls WeightilyData::Recorded() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace host
