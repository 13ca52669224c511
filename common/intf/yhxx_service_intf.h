#pragma once
// The bank-dictionary service: the bank kinds, the bank branches with their regions and the currencies of
// one gateway task, kept for the life of the service object once loaded, and the lookups the payment,
// agreement and account views make in them. The lists hand out the service's own objects: callers read
// them and neither free nor change them. Lookups never fail: an unknown code gives "" or no object.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_intf.h"
#include "host/progress_view_intf.h"

namespace rtl {
class StringList;
}

namespace common {

// A bank branch.
struct TBankInfo {
  std::string yhyywdDm;  // branch code
  std::string yhyywdMc;  // branch name
  std::string yhhbDm;    // bank code
  std::string qsyhhhDm;  // clearing-bank number
  std::string khyhhhDm;  // account-bank number
  bool sfzctrdq = false;  // "sfzctrdq" was "Y"
  std::string xzqhDm;    // region code
};

// An administrative region and the branches that lie in it.
struct TXzqhInfo {
  std::string xzqhDm;
  std::string xzqhMc;
  std::vector<const TBankInfo*> banks;  // in arrival order
  // 0 for the company's own region, the code for the rest of its province, "1" + code for the others.
  int64_t sortKey = 0;
  std::vector<std::string> yhhbDms;  // the bank codes with a branch here, each once, first seen first
  std::unordered_set<std::string> yhhbDmSet;
};

// A bank kind and the regions where it has branches.
struct TYhhbInfo {
  std::string yhhbDm;
  std::string yhhbMc;
  std::vector<const TXzqhInfo*> xzqhs;  // by sort key
  std::unordered_set<std::string> xzqhDmSet;
};

struct IYhxxServiceIntf : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7FCA9893-E0F0-4958-86D3-A5AE766C9AF0}");

  // 1, 2: GetErrorMsg (other pieces: GetErrorText), SetErrorMsg (IBaseIntf).

  // Loads the dictionaries for the company ("0125") unless they are loaded; span is the progress the
  // call moves the bar by.
  virtual bool GetYhxxpz(const std::string& djxh, host::IProgressView* progress, int32_t span) = 0;  // 3
  // The raw bank kinds by code; null before the first load.
  virtual void GetYhhbLb(nlohmann::json& list) = 0;  // 4
  // Other pieces: GetXzqhList.
  virtual const std::vector<const TXzqhInfo*>& GetXzqhInfoList() = 0;  // 5
  virtual void GetYhhbMc(const std::string& yhhbDm, std::string& name) = 0;  // 6
  // The region's name, else its city's (first four digits + "00"), else its province's.
  virtual void GetXzqhMc(const std::string& xzqhDm, std::string& name) = 0;  // 7
  virtual void GetYhyywdMc(const std::string& yhyywdDm, std::string& name) = 0;  // 8
  // The lines of the area's "pkyhhbDm.dat" (other pieces: LoadPkyhhbDm); empty without the file.
  virtual std::unique_ptr<rtl::StringList> GetPkyhhbDmList() = 0;  // 9
  // Other pieces: GetYhhbList and GetYhyywdList.
  virtual const std::vector<const TYhhbInfo*>& GetYhhbInfoList() = 0;  // 10
  virtual const std::vector<const TBankInfo*>& GetBankInfoList() = 0;  // 11
  // The raw currencies; null before the first load.
  virtual void GetBzList(nlohmann::json& list) = 0;  // 12
  // Other pieces: GetBzMc.
  virtual void GetHbMc(const std::string& hbszDm, std::string& name) = 0;  // 13
  // {"yhyywddm", "yhyywdmc", "yhhbdm", "qsyhhh", "khyhhh", "xzqhdm"}; null for an unknown code.
  virtual void GetYhyywdJson(const std::string& yhyywdDm, nlohmann::json& branch) = 0;  // 14
};

}  // namespace common
