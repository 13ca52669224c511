#pragma once
// The assessed-declaration manager with its rows-to-columns conversion of declaration details: the same
// object as IHdsbMgr, asked for with QueryInterface, so that the manager's wide interface stays as the
// other views know it. ConvertSbmxHzl keeps the manager's name.
//   records: detail records ("xm", "zjlx", "zjhm", "xzlxdm", "sylxdm", "jfjs", "fl", "yjfe", "zzgz", ...)
//   data:    {"collist": [{"xzlxdm", "sylxdm"}], "rowlist": [one object per person: "rows", the person's
//            texts, "maxgz", "xzlxgroup": [{"xzlxdm", "sylxdm", "mxgroup": [{"jfjshj", "fl", "yjfehj"}]}]]}

#include <nlohmann/json_fwd.hpp>

#include "host/hdsb_mgr_intf.h"

namespace host {

struct IHdsbMgrHzl : IHdsbMgr {
  using BaseInterface = IHdsbMgr;
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6D0E3C52-9A41-4F7B-8E2D-3B1C5A7F9E14}");

  virtual bool ConvertSbmxHzl(const nlohmann::json& records, nlohmann::json& data) = 0;
};

}  // namespace host
