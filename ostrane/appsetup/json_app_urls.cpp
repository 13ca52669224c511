/*
 * Gives the package list's JSON typed getters and setters, from the root through its entries to
 * their user data. The views keep no texts of their own: each access goes to the wrapped JSON
 * object by key, so a set value is there for the next read and for saving. The two nested lists
 * are made at first use, cached, and dropped when the view gets other JSON. Two policy structs
 * tell the shared list template how to turn JSON into items and back.
 */
#include "ostrane/appsetup/json_app_urls.h"

namespace ostrane::appsetup {

namespace {

// An array under the key, stored as "[]" first when the key is missing.
JsonRef ChildArray(IJsonDataBinding& binding, const std::string& key) {
  // GetJson makes an object when the view holds none, so there is one to store the array in.
  // Asking for a missing list therefore changes the JSON: the key appears as "[]" and is saved
  // with the rest.
  const JsonRef json = binding.GetJson();
  JsonRef array = json->GetO(key);
  if (!array) {
    array = rtl::NewSuperArray();
    json->SetO(key, array);
  }
  return array;
}

// Here the items are the bare JSON objects, so a binding serves just as a wrapper on the way in
// and out.
struct UserDataPolicy {
  static BindingRef MakeItem(const JsonRef& json) { return TJsonDataBinding::Create(json); }
  // The binding's interface query yields the wrapped object itself.
  static JsonRef ToItem(const BindingRef& binding) {
    return binding.As<rtl::ISuperObject>();
  }
  // A null object becomes a null binding instead of a wrapper, which would make its own "{}" when
  // first read.
  static BindingRef FromItem(const JsonRef& json) { return json ? TJsonDataBinding::Create(json) : nullptr; }
  static JsonRef JsonOf(const JsonRef& json) { return json; }
};

class TJsonUserDataTypeList : public TypedJsonList<IJsonUserDataTypeList, UserDataPolicy> {
public:
  using TypedJsonList::TypedJsonList;
};

// One package entry. Its values all cross as texts, with no conversion or check here, even where a
// key looks like a flag or a number.
class TJsonAppUrlsType : public JsonBindingOf<IJsonAppUrlsType> {
public:
  using JsonBindingOf::JsonBindingOf;

  // The cached list must go too, or it would go on showing the old entry's array. SetJson and both
  // load methods call Clear first, so this override serves them as well.
  void Clear() override {
    userData_ = nullptr;
    JsonBindingOf::Clear();
  }

  std::string GetPreFilename() override { return Text("preFilename"); }
  std::string GetBeloneGroup() override { return Text("beloneGroup"); }
  rtl::ComPtr<IJsonUserDataTypeList> GetUserData() override {
    // Made once and then handed out again, so callers share one list until Clear.
    if (!userData_) userData_ = rtl::MakeCom<TJsonUserDataTypeList>(ChildArray(*this, "userData")).Get();
    return userData_;
  }
  std::string GetForced() override { return Text("forced"); }
  std::string GetBakUrl() override { return Text("bakUrl"); }
  std::string GetDesc() override { return Text("desc"); }
  std::string GetUrl() override { return Text("url"); }
  std::string GetVer() override { return Text("ver"); }
  std::string GetMd5() override { return Text("md5"); }
  std::string GetId() override { return Text("id"); }
  std::string GetSetupPath() override { return Text("setupPath"); }
  std::string GetPqmSetupFile() override { return Text("pqmSetupFile"); }
  // This key starts with a capital, unlike its neighbours. Getter and setter must use the same
  // spelling, or a written value would not be read back.
  std::string GetInstallExe() override { return Text("InstallExe"); }
  std::string GetWaitforsingle() override { return Text("waitforsingle"); }
  std::string GetPqmDestPath() override { return Text("pqmDestPath"); }
  std::string GetDigestType() override { return Text("digestType"); }
  std::string GetBlankNsrFile() override { return Text("blankNsrFile"); }
  void SetPreFilename(const std::string& value) override { SetText("preFilename", value); }
  void SetBeloneGroup(const std::string& value) override { SetText("beloneGroup", value); }
  void SetForced(const std::string& value) override { SetText("forced", value); }
  void SetBakUrl(const std::string& value) override { SetText("bakUrl", value); }
  void SetDesc(const std::string& value) override { SetText("desc", value); }
  void SetUrl(const std::string& value) override { SetText("url", value); }
  void SetVer(const std::string& value) override { SetText("ver", value); }
  void SetMd5(const std::string& value) override { SetText("md5", value); }
  void SetId(const std::string& value) override { SetText("id", value); }
  void SetSetupPath(const std::string& value) override { SetText("setupPath", value); }
  void SetPqmSetupFile(const std::string& value) override { SetText("pqmSetupFile", value); }
  void SetInstallExe(const std::string& value) override { SetText("InstallExe", value); }
  void SetWaitforsingle(const std::string& value) override { SetText("waitforsingle", value); }
  void SetPqmDestPath(const std::string& value) override { SetText("pqmDestPath", value); }
  void SetDigestType(const std::string& value) override { SetText("digestType", value); }
  void SetBlankNsrFile(const std::string& value) override { SetText("blankNsrFile", value); }
  // Returned as stored, without a look at its length or digits; an entry without the key gives "".
  std::string GetSha256() override { return Text("sha256"); }
  void SetSha256(const std::string& value) override { SetText("sha256", value); }

private:
  // Works on a view without JSON too, because GetJson then makes an empty object.
  std::string Text(const std::string& key) { return GetJson()->GetS(key); }
  void SetText(const std::string& key, const std::string& value) { GetJson()->SetS(key, value); }

  rtl::ComPtr<IJsonUserDataTypeList> userData_;
};

// Here the items are typed entries, each a view over one element of "appUrls".
struct AppUrlsPolicy {
  static BindingRef MakeItem(const JsonRef& json) { return BindingRef(rtl::MakeCom<TJsonAppUrlsType>(json).Get()); }
  static rtl::ComPtr<IJsonAppUrlsType> ToItem(const BindingRef& binding) {
    // Asks for the interface by its IID, which TJsonAppUrlsType answers itself, so the query does
    // not go on to the wrapped JSON.
    return binding.As<IJsonAppUrlsType>();
  }
  // IJsonAppUrlsType extends IJsonDataBinding, so the pointer converts without a query; a null
  // item stays null.
  static BindingRef FromItem(const rtl::ComPtr<IJsonAppUrlsType>& item) { return BindingRef(item.Get()); }
  static JsonRef JsonOf(const rtl::ComPtr<IJsonAppUrlsType>& item) { return item ? item->GetJson() : nullptr; }
};

class TJsonAppUrlsTypeList : public TypedJsonList<IJsonAppUrlsTypeList, AppUrlsPolicy> {
public:
  using TypedJsonList::TypedJsonList;
};

class TJsonPredownloadUrlsType : public JsonBindingOf<IJsonPredownloadUrlsType> {
public:
  using JsonBindingOf::JsonBindingOf;

  // Drops the cached list for the same reason as in the entry class: it belongs to the JSON being
  // let go.
  void Clear() override {
    appUrls_ = nullptr;
    JsonBindingOf::Clear();
  }
  rtl::ComPtr<IJsonAppUrlsTypeList> AppUrls() override {
    if (!appUrls_) appUrls_ = rtl::MakeCom<TJsonAppUrlsTypeList>(ChildArray(*this, "appUrls")).Get();
    return appUrls_;
  }
  // The root's key has a capital V, while an entry's own version is under "ver".
  std::string GetVersion() override { return GetJson()->GetS("Version"); }
  void SetVersion(const std::string& value) override { GetJson()->SetS("Version", value); }

private:
  rtl::ComPtr<IJsonAppUrlsTypeList> appUrls_;
};

}  // namespace

rtl::ComPtr<IJsonPredownloadUrlsType> NewJsonPredownloadUrlsType(const rtl::ComPtr<rtl::ISuperObject>& json) {
  // Only an object can be the root: anything else reads as an empty one.
  const bool object = json && json->DataType() == rtl::SuperType::kObject;
  // The null handed on becomes "{}" at the first access. A file holding "[1,2]" thus gives version
  // "" and an empty package list, and the array itself is dropped.
  return rtl::ComPtr<IJsonPredownloadUrlsType>(rtl::MakeCom<TJsonPredownloadUrlsType>(object ? json : nullptr).Get());
}

}  // namespace ostrane::appsetup
