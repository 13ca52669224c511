#pragma once
// The association applications as the company manager lists them: one record per registration serial
// number, whose review state merges all applications of that company, listed latest submission first.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vcl/graphics/color.h"

namespace ostrane {

// No review state: the state cell stays empty.
inline constexpr int32_t kNoReviewState = 0;

struct TGlspListInfo {
  std::string djxh;
  std::string shxydm;  // unified social credit code
  std::string nsrsbh;
  std::string nsrmc;
  std::string swjgmc;  // tax office
  std::string tjsj;    // submission time as stored, compared as text
  int32_t state = kNoReviewState;
};

// One stored application: the record's fields, its submission state (tjzt) and review state (spzt).
struct TAssociationApplication {
  TGlspListInfo info;
  int32_t tjzt = 0;
  std::string spzt;
};

class TAssociationIndex {
public:
  void Clear() { records_.clear(); }
  // A new serial number takes the application's fields and state; a known one keeps its fields, takes a
  // later submission time and merges the state.
  void Add(const TAssociationApplication& application);
  // Every record, latest submission time first; equal times in serial-number order.
  std::vector<TGlspListInfo*> LatestFirst();

private:
  std::map<std::string, TGlspListInfo> records_;
};

// "待审核" ... "提交失败"; empty without a state.
std::string ReviewStateText(int32_t state);
// The state cell's font colour; black without a state.
vcl::TColor ReviewStateColor(int32_t state);
// The row's link words, "查看" first; "进入" is offered only for another company than the current one.
std::vector<std::string> AssociationLinks(int32_t state, bool currentCompany);

}  // namespace ostrane
