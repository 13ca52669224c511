#pragma once
// Typed views of the dictionary service's code tables: every IDictTable answers these interfaces too,
// and an unknown code gives an empty name or no row. Row members beyond "dm", "mc" and "dm2", as the
// table files hold them:
//   zsxm        levy items (no "sjdm"), sub-items and sub-sub-items ("sjdm": the code one level up)
//   xzlxBySylx  "dm" xzlxDm, "dm2" sylxDm; "sbjbjgDm", "zsxmDm", "zspmDm", "zszmDm" (absent or "" = any)
//   sbqxRules   "sbjbjgDm", "xzlxDm", "sylxDm", "yxbz" ("N": may not be declared now), "mc" the reason
//   sbjbjgLb    "dm" an agency, "lb" the codes that belong with it (JSON array)
//   pairItems   "dm" tax office, "dm2" insurance type, "sxyf" the effective month
//   areaItems   "dm" tax office, "kssj" and "jssj" the declaration window ("yyyy-MM-dd")
//   codeTree    "sjdm" the parent's code (absent, "" or the row's own code: a top-level node)

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IZsxmTable : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B1DC0E4E-DD5E-4967-9A2E-0D38572506CD}");

  // Level 0 names the levy item, 1 its sub-item, 2 its sub-sub-item.
  virtual void GetZsxmName(const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm,
                           int32_t level, std::string& name) = 0;
};

struct IXzlxTable : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{47D157B0-72B4-47D4-B6EA-965D45F1308B}");

  // The code pair of an agency's levy detail; false with both empty when none fits. kind and sylxKind are
  // the callers' "2" and "02", matched against rows' "kind" and "sylxKind" where rows have them.
  virtual bool FindXzlx(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                        const std::string& zszmDm, const std::string& kind, const std::string& sylxKind,
                        std::string& xzlxDm, std::string& sylxDm) = 0;
  virtual void GetXzlxName(const std::string& xzlxDm, const std::string& sylxDm, std::string& name) = 0;
};

struct ISbqxRules : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A78884E-524F-4457-AA6F-E3298A9E1C7C}");

  // 3 when rules exist for the payer kind, -1 (with the message) when there are none.
  virtual int32_t Prepare(const std::string& payerKind, std::string& message) = 0;
  // -1 with the reason when the item may not be declared now, else 0.
  virtual int32_t CheckItem(const std::string& payerKind, const std::string& sbjbjgDm, std::string& message,
                            const std::string& sylxDm, const std::string& xzlxDm) = 0;
};

struct ISbjbjgLbTable : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5E8D46D5-B91E-44EA-B05D-15B351C31947}");

  // The agency codes that belong together with the agency (the agency alone when the table has no row).
  virtual void GetSbjbjgDmLb(const std::string& sbjbjgDm, nlohmann::json& codes) = 0;
};

struct IJfgzSxyfTable : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{85CB8570-8604-4BF2-BF89-A0DF5A8CA609}");

  // The row of the tax office and insurance type; false (row null) when none.
  virtual bool Find(const std::string& swjgDm, const std::string& xzlxDm, nlohmann::json& row) = 0;
};

struct INdjfgzSbsjTable : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{40F05800-CA39-4D02-A3B6-CA0C63D645E2}");

  virtual bool Find(const std::string& swjgDm, nlohmann::json& row) = 0;
};

struct ICodeTreeTable : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0C5E2B7A-6F1D-4E83-9A2C-71D4B8E3F905}");
  // One level of the tree as a JSON array of {"dm", "mc"} in table order: the top-level nodes (parentDm
  // "") or the children of parentDm. With a filter, only the nodes whose code or name holds it as a
  // plain substring, or that have such a node below them.
  virtual void GetLevel(const std::string& parentDm, const std::string& filter, nlohmann::json& nodes) = 0;
};

}  // namespace host
