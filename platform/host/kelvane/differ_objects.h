#pragma once
// The small objects the regional-differences service hands out: an option, an option group or one of
// its sections, a registered dictionary. Each reads and writes the library's shared state.

#include <memory>
#include <string>

#include "host/kelvane/differ_service_intf.h"
#include "host/kelvane/differ_state.h"
#include "rtl/interfaced_object.h"

namespace kelvane {

class DifferOption : public rtl::InterfacedObject<IDifferOption> {
public:
  DifferOption(std::shared_ptr<DifferState> state, std::string key) : state_(std::move(state)), key_(std::move(key)) {}

  void GetKey(std::string& key) override { key = key_; }
  void GetCaption(std::string& caption) override { caption = state_->Caption(key_); }
  void AsText(std::string& value) override { value = state_->Value(key_); }
  bool AsBoolean() override;
  int32_t AsInteger(int32_t defaultValue) override;

private:
  std::shared_ptr<DifferState> state_;
  std::string key_;
};

class OptionGroup : public rtl::InterfacedObject<IDifferOptionCfg> {
public:
  OptionGroup(std::shared_ptr<DifferState> state, std::string name) : state_(std::move(state)), name_(std::move(name)) {}

  void GetName(std::string& name) override { name = name_; }
  void GetSection(const std::string& path, rtl::ComPtr<IDifferOptionCfg>& section) override;
  void DeclareBoolOption(const std::string& code, const std::string& caption, bool defaultValue) override;
  void DeclareListOption(const std::string& code, const std::string& caption, const std::string& defaultValue) override;
  void DeclareTextOption(const std::string& code, const std::string& caption, const std::string& defaultValue) override;
  void RegisterDictionary(const std::string& code, const std::string& caption, IDifferDictFiller* filler) override;
  void WithdrawOption(const std::string& code) override;

private:
  std::string Key(const std::string& code) const { return name_ + "." + code; }

  std::shared_ptr<DifferState> state_;
  std::string name_;
};

class DifferDictionary : public rtl::InterfacedObject<IDifferDictionary> {
public:
  DifferDictionary(std::shared_ptr<DifferState> state, std::string key)
      : state_(std::move(state)), key_(std::move(key)) {}

  void GetKey(std::string& key) override { key = key_; }
  void GetCaption(std::string& caption) override { caption = state_->DictionaryCaption(key_); }
  void GetName(const std::string& code, std::string& name) override;
  int32_t GetCount() override { return static_cast<int32_t>(state_->DictionaryRows(key_).size()); }

private:
  std::shared_ptr<DifferState> state_;
  std::string key_;
};

}  // namespace kelvane
