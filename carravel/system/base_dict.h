#pragma once
// The base-dictionary service: the rule dictionaries of "Dictionary\基础规则文件.dat", loaded when the
// service is made, refreshed from the gateway (task "0002") at most once a calendar day unless forced,
// and handed out as typed lists and the tax-office tree, each built on first request.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "common/business_object.h"
#include "common/intf/base_dict_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TBaseDictIntf : public common::BusinessObject<common::IBaseDictService, common::IBusinessObject> {
public:
  TBaseDictIntf();

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override { error = error_; }
  bool sbgzwjCx(host::IProgressView* progress, bool force) override;
  void GetGzItems(const std::string& name, rtl::ComPtr<common::IBaseDictItems>& items) override;
  void GetSbjbjgappdzItems(rtl::ComPtr<common::IsbjbjgappdzItems>& items) override;
  void GetDwxzzhItems(rtl::ComPtr<common::IdwxzzhItems>& items) override;
  void GetSwjgTree(rtl::ComPtr<common::ISwjgTreeIntf>& tree) override;

private:
  void Load();
  std::string RefreshBody() const;
  // Takes the dictionaries of the reply data; false when it is no object.
  bool Refresh(const std::string& data);
  const nlohmann::json& Dictionary(const std::string& name) const;
  void DropBuilt();

  rtl::ComPtr<common::IErrorInfo> error_;
  nlohmann::json rules_ = nlohmann::json::object();
  std::string path_;
  std::map<std::string, rtl::ComPtr<common::IBaseDictItems>> codeLists_;
  rtl::ComPtr<common::IsbjbjgappdzItems> appIds_;
  rtl::ComPtr<common::IdwxzzhItems> insuranceKinds_;
  rtl::ComPtr<common::ISwjgTreeIntf> tree_;
};

extern const host::ServiceClassRef kBaseDictIntfClass;

// The dictionaries of the rule file's text: its object, or none when it holds no object; rtl::Exception
// when the text is no JSON.
nlohmann::json BaseDictRules(const std::string& text);
// The dictionary of that name among the rules; an empty object when they hold none.
const nlohmann::json& DictionaryOf(const nlohmann::json& rules, const std::string& name);

}  // namespace carravel
