/*
 * Opens the ini file on demand and publishes the four parts of the location as properties, whose
 * setters mark it for re-opening when a value differs.
 */
#include "controls/brel_reg_ini_file.h"

namespace controls {

TBrelRegIniFile::~TBrelRegIniFile() = default;

rtl::IniFile* TBrelRegIniFile::IniFile() {
  // Without an ini path the object is dropped, so a pointer handed out earlier is no longer valid;
  // the same holds after a re-opening.
  if (pathType_ != ptIniFile || path_.empty()) {
    iniFile_.reset();
    return nullptr;
  }
  // The mark is cleared only once the new object exists, so if its construction throws, the next
  // call tries again.
  if (reopen_ || !iniFile_) iniFile_ = std::make_unique<rtl::IniFile>(path_);
  reopen_ = false;
  return iniFile_.get();
}

const vcl::TComponentClass& TBrelRegIniFile::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TBrelRegIniFile>("TBrelRegIniFile", &vcl::TComponent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TBrelRegIniFile>& TBrelRegIniFile::StaticProperties() {
  static const rtl::PropertyTable<TBrelRegIniFile> table = [] {
    using R = TBrelRegIniFile;
    rtl::PropertyTable<R> t("TBrelRegIniFile", vcl::TComponent::StaticProperties());
    // The names follow the order of the enums in the header: RegAccess bit 0 is keyQueryValue and
    // bit 9 is keyAllAccess.
    t.AddString("Path", &R::Path, &R::SetPath)
        .AddEnum("PathType", {"ptIniFile", "ptRegistry"}, &R::PathType, &R::SetPathType)
        .AddEnum("RegKey",
                 {"hkeyClassesRoot", "hkeyCurrentUser", "hkeyLocalMachine", "hkeyUsers", "hkeyPerformanceData",
                  "hkeyCurrentConfig", "hkeyDynData"},
                 &R::RegKey, &R::SetRegKey)
        .AddSet("RegAccess",
                {"keyQueryValue", "keySetValue", "keyCreateSubKey", "keyEnumerateSubKeys", "keyNotify",
                 "keyCreateLink", "keyRead", "keyWrite", "keyExecute", "keyAllAccess"},
                &R::RegAccess, &R::SetRegAccess);
    return t;
  }();
  return table;
}

}  // namespace controls
