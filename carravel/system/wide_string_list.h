#pragma once
// TWideStringlist: the data pack of wide texts that the global-variable service hands out.

#include <string>

#include "carravel/data/base_pack_data.h"
#include "common/intf/global_var_intf.h"

namespace carravel {

struct TWideDataRec {
  std::string text;
};

class TWideStringlist : public TBasePackDataImp<TWideDataRec, common::IWideStringlist> {
public:
  using TBasePackDataImp::Add;

  void Add(const std::string& text) override;
  void GetText(std::string& text) override;

protected:
  std::string GetKey(const TWideDataRec& record) override { return record.text; }
  int CompareData(const TWideDataRec& a, const TWideDataRec& b) override;
  std::string ClassName() const override { return "TWideStringlist"; }
};

}  // namespace carravel
