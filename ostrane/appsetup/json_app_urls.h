#pragma once
// The app-package list "AppUrls.json" as typed views over its JSON: the root with "Version" and the
// entries of "appUrls", each entry's texts and its "userData" objects. A missing key reads as "".

#include <string>

#include "ostrane/appsetup/json_typed_list.h"

namespace ostrane::appsetup {

struct IJsonAppUrlsType;
struct IJsonUserDataTypeList;

struct IJsonAppUrlsTypeList : ITypedJsonList<IJsonAppUrlsType> {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2F9BD512-9322-4C53-850D-A3C20A061B85}");
  using BaseInterface = IJsonDataBinding;
};

struct IJsonUserDataTypeList : ITypedJsonList<rtl::ISuperObject> {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F4B4624A-4B9B-4B19-BDBB-5BE2CFC3C919}");
  using BaseInterface = IJsonDataBinding;
};

struct IJsonPredownloadUrlsType : IJsonDataBinding {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D901B47D-8E00-4E5B-9C4F-C008AD3BCA9B}");
  using BaseInterface = IJsonDataBinding;

  virtual rtl::ComPtr<IJsonAppUrlsTypeList> AppUrls() = 0;
  virtual std::string GetVersion() = 0;
  virtual void SetVersion(const std::string& value) = 0;
};

struct IJsonAppUrlsType : IJsonDataBinding {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2269E8DB-BCB0-4910-A24D-BDF4CC751D4E}");
  using BaseInterface = IJsonDataBinding;

  virtual std::string GetPreFilename() = 0;
  virtual std::string GetBeloneGroup() = 0;
  virtual rtl::ComPtr<IJsonUserDataTypeList> GetUserData() = 0;
  virtual std::string GetForced() = 0;
  virtual std::string GetBakUrl() = 0;
  virtual std::string GetDesc() = 0;
  virtual std::string GetUrl() = 0;
  virtual std::string GetVer() = 0;
  virtual std::string GetMd5() = 0;
  virtual std::string GetId() = 0;
  virtual std::string GetSetupPath() = 0;
  virtual std::string GetPqmSetupFile() = 0;
  virtual std::string GetInstallExe() = 0;
  virtual std::string GetWaitforsingle() = 0;
  virtual std::string GetPqmDestPath() = 0;
  virtual std::string GetDigestType() = 0;
  virtual std::string GetBlankNsrFile() = 0;
  virtual void SetPreFilename(const std::string& value) = 0;
  virtual void SetBeloneGroup(const std::string& value) = 0;
  virtual void SetForced(const std::string& value) = 0;
  virtual void SetBakUrl(const std::string& value) = 0;
  virtual void SetDesc(const std::string& value) = 0;
  virtual void SetUrl(const std::string& value) = 0;
  virtual void SetVer(const std::string& value) = 0;
  virtual void SetMd5(const std::string& value) = 0;
  virtual void SetId(const std::string& value) = 0;
  virtual void SetSetupPath(const std::string& value) = 0;
  virtual void SetPqmSetupFile(const std::string& value) = 0;
  virtual void SetInstallExe(const std::string& value) = 0;
  virtual void SetWaitforsingle(const std::string& value) = 0;
  virtual void SetPqmDestPath(const std::string& value) = 0;
  virtual void SetDigestType(const std::string& value) = 0;
  virtual void SetBlankNsrFile(const std::string& value) = 0;
  // The package's SHA-256 digest (64 hexadecimal digits), checked before the package is used.
  virtual std::string GetSha256() = 0;
  virtual void SetSha256(const std::string& value) = 0;
};

// Wraps the parsed list; a null value (a text that did not parse) gives an empty root.
rtl::ComPtr<IJsonPredownloadUrlsType> NewJsonPredownloadUrlsType(const rtl::ComPtr<rtl::ISuperObject>& json);

}  // namespace ostrane::appsetup
