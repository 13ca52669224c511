#pragma once
// The regional-differences library Kelvane as the plug-ins reach it: its export
//   extern "C" void DifferService_FE40EDC1FDFB(kelvane::IDifferService** service);
// stores the library's one service object in *service with a reference added for the caller.
// Conventions of the host's interfaces: operations in the order of their positions, texts UTF-8,
// out interfaces rtl::ComPtr<T>&, out texts std::string&.
//
// Options are named "group.code" ("base.enterLink"). An option's value for the current area comes from
// the entry of that name in "AppComs\Difference\Differ.json" under the product folder (the most
// specific of the area's levels that the entry lists, else the entry's "default"), else from the
// default it was declared with, else it is "".

#include <cstdint>
#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace kelvane {

struct IDifferOption : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{590687BA-E18F-4632-A5E5-1213D045FC3A}");

  virtual void GetKey(std::string& key) = 0;          // 1
  virtual void GetCaption(std::string& caption) = 0;  // 2 "" for an option nobody declared
  virtual void AsText(std::string& value) = 0;        // 3 "" when not set for the area
  // "Y", "1", "true" and "yes" (ASCII case ignored) are true.
  virtual bool AsBoolean() = 0;                       // 4
  virtual int32_t AsInteger(int32_t defaultValue) = 0;  // 5 the default when the text is no integer
};

// Where a dictionary's fill procedure puts its rows.
struct IDifferDictItems : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{99636BC9-03E8-4B94-9A58-D78945B8BDE1}");

  virtual void Add(const std::string& code, const std::string& name) = 0;  // 1
};

// A plug-in's fill procedure for a dictionary it registered; called when the content is first needed.
struct IDifferDictFiller : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{072F85D0-F31A-4551-A917-D2771D94526F}");

  virtual void Fill(IDifferDictItems* items) = 0;  // 1
};

struct IDifferDictionary : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8BE88DD7-AC6A-4746-B6A3-999BD67F598B}");

  virtual void GetKey(std::string& key) = 0;                            // 1 "Carravel.dictBsrzt"
  virtual void GetCaption(std::string& caption) = 0;                    // 2
  virtual void GetName(const std::string& code, std::string& name) = 0;  // 3 "" for an unknown code
  virtual int32_t GetCount() = 0;                                       // 4
};

// An option group (a plug-in's module object is the group of its name) or a section of one. Sections
// only order the options for the regional tool; an option's key is its group's name and its code.
struct IDifferOptionCfg : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{615D5F1E-FBEF-4E09-A675-31D85005E24D}");

  virtual void GetName(std::string& name) = 0;  // 1 the group's name
  // The section under a comma-separated path ("基础配置, 网络配置"; blanks around the parts ignored).
  virtual void GetSection(const std::string& path, rtl::ComPtr<IDifferOptionCfg>& section) = 0;  // 2
  virtual void DeclareBoolOption(const std::string& code, const std::string& caption, bool defaultValue) = 0;  // 3
  virtual void DeclareListOption(const std::string& code, const std::string& caption,
                                 const std::string& defaultValue) = 0;  // 4 comma-separated items
  virtual void DeclareTextOption(const std::string& code, const std::string& caption,
                                 const std::string& defaultValue) = 0;  // 5
  // A later registration of the same code replaces the earlier one.
  virtual void RegisterDictionary(const std::string& code, const std::string& caption,
                                  IDifferDictFiller* filler) = 0;  // 6
  // Takes a declaration back (a plug-in that declared it unloads): the option reads as undeclared again,
  // its regional value stays.
  virtual void WithdrawOption(const std::string& code) = 0;
};

struct IDifferService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{1191042B-CF26-4AF3-A1F1-AA64456FC9C7}");

  // The installation folder and the product folder (which holds AppComs\); an empty product folder
  // means the base folder.
  virtual void Initialize(const std::string& baseFolder, const std::string& productFolder) = 0;  // 1
  // Reads the regional file and makes the area current (also the area switch). False for an area
  // code that is not 2 to 12 digits, or a regional file that is missing or no JSON object; the
  // current area then stays as it was.
  virtual bool InitArea(const std::string& areaCode) = 0;  // 2
  virtual void GetAreaCode(std::string& areaCode) = 0;     // 3 "" before the first InitArea
  // Never null: an option nobody declared and the file does not name reads as "".
  virtual void GetOption(const std::string& key, rtl::ComPtr<IDifferOption>& option) = 0;  // 4
  // Created on first request.
  virtual void GetOptionGroup(const std::string& name, rtl::ComPtr<IDifferOptionCfg>& group) = 0;  // 5
  // By "group.code"; null when none is registered.
  virtual void FindDictionary(const std::string& key, rtl::ComPtr<IDifferDictionary>& dictionary) = 0;  // 6
  // Forgets the area, the regional file's values and the dictionaries' filled content (filled again
  // when next asked); declarations and registrations stay.
  virtual bool ClearData() = 0;  // 7
};

}  // namespace kelvane
