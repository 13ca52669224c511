#pragma once
// TBrelRegIniFile: where a frame controller's settings would be kept, in an ini file or under a registry
// key. Changing any part of the location marks it for re-opening; the ini file object is opened on first
// use and again after such a change.

#include <memory>
#include <string>
#include <vector>

#include "rtl/ini_file.h"
#include "vcl/kernel/component.h"

namespace controls {

enum TBrelPathType : uint8_t { ptIniFile, ptRegistry };
enum TBrelRegKey : uint8_t {
  hkeyClassesRoot, hkeyCurrentUser, hkeyLocalMachine, hkeyUsers, hkeyPerformanceData, hkeyCurrentConfig,
  hkeyDynData
};
enum TBrelRegAccessKey : uint8_t {
  keyQueryValue, keySetValue, keyCreateSubKey, keyEnumerateSubKeys, keyNotify, keyCreateLink, keyRead,
  keyWrite, keyExecute, keyAllAccess
};
using TBrelRegAccess = uint16_t;  // bit i: TBrelRegAccessKey i

class TBrelRegIniFile : public vcl::TComponent {
public:
  using vcl::TComponent::TComponent;
  ~TBrelRegIniFile() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TBrelRegIniFile>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  const std::string& Path() const { return path_; }
  virtual void SetPath(const std::string& value) { Change(path_, value); }
  TBrelPathType PathType() const { return pathType_; }
  virtual void SetPathType(TBrelPathType value) { Change(pathType_, value); }
  TBrelRegKey RegKey() const { return regKey_; }
  virtual void SetRegKey(TBrelRegKey value) { Change(regKey_, value); }
  TBrelRegAccess RegAccess() const { return regAccess_; }
  virtual void SetRegAccess(TBrelRegAccess value) { Change(regAccess_, value); }

  // The location changed since the ini file was last opened.
  bool ReopenNeeded() const { return reopen_; }
  // The ini file at Path (PathType ptIniFile), opened anew after a change of the location; null otherwise.
  rtl::IniFile* IniFile();

private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    reopen_ = true;
  }

  std::string path_;
  TBrelPathType pathType_ = ptIniFile;
  TBrelRegKey regKey_ = hkeyCurrentUser;
  TBrelRegAccess regAccess_ = 1u << keyAllAccess;
  bool reopen_ = true;
  std::unique_ptr<rtl::IniFile> iniFile_;
};

}  // namespace controls
