/*
 * Declares a data object that owns its storage and forwards calls to it, converting names on the
 * way. NewDataVO creates one behind a counted interface pointer, while GetInnerDataVO gives direct
 * access to the storage, past that conversion.
 */
#pragma once
// TMyDataVO, the IDataVO over a TDataVO of its own, and NewDataVO.

#include <memory>

#include "common/intf/data_vo_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace common {

// The text as the system code page keeps it: every character that GBK cannot hold becomes "?".
std::string InSystemCodePage(const std::string& utf8);

class TMyDataVO : public rtl::InterfacedObject<IDataVO> {
public:
  TMyDataVO();

  // The pointer is made from a TMyDataVO*, so a caller has to cast it back to exactly that type,
  // not to a base. It adds no reference.
  void* GetSelf() override { return this; }
  // Borrowed: data_ keeps the ownership, so the pointer ends with this object. Names used on it
  // directly should go through InSystemCodePage first, to reach the same entries as the methods
  // below.
  TDataVO* GetInnerDataVO() override { return data_.get(); }
  std::string GetName(int32_t index) override;
  int32_t GetCount() override;
  void* GetRef(const std::string& name, void* defaultValue) override;
  std::string GetString(const std::string& name, const std::string& defaultValue) override;
  int32_t GetInteger(const std::string& name, int32_t defaultValue) override;
  double GetFloat(const std::string& name, double defaultValue) override;
  bool GetBoolean(const std::string& name, bool defaultValue) override;
  double GetFloat2(const std::string& name, double defaultValue) override;
  int32_t GetInteger2(const std::string& name, int32_t defaultValue) override;
  DataVariant GetVariant(const std::string& name) override;
  void* GetRef2(const std::string& name, void* defaultValue) override;
  void SetRef(const std::string& name, void* value) override;
  void SetString(const std::string& name, const std::string& value) override;
  void SetInteger(const std::string& name, int32_t value) override;
  void SetFloat(const std::string& name, double value) override;
  void SetBoolean(const std::string& name, bool value) override;
  void SetFloat2(const std::string& name, double value) override;
  void SetInteger2(const std::string& name, int32_t value) override;
  void SetVariant(const std::string& name, const DataVariant& value) override;
  void SetRef2(const std::string& name, void* value) override;
  void Delete(const std::string& name) override;
  void Remove(const std::string& name) override;

private:
  // Filled by the constructor and released with the wrapper.
  std::unique_ptr<TDataVO> data_;
};

rtl::ComPtr<IDataVO> NewDataVO();

}  // namespace common
