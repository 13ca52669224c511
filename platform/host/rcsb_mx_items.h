#pragma once
// A list of levy items in order: the lists the declaration views and the manager hand each other.

#include <vector>

#include "host/rcsb_mx_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class RcsbMxItems : public rtl::InterfacedObject<IRcsbMxItems> {
public:
  int32_t GetCount() override;
  rtl::ComPtr<IRcsbMx> GetItem(int32_t index) override;
  int32_t Add(IRcsbMx* item) override;
  // rtl::EOutOfRange for an index outside the list.
  void Delete(int32_t index) override;
  void Exchange(int32_t index1, int32_t index2) override;
  void Clear() override;

  std::vector<rtl::ComPtr<IRcsbMx>>& Items() { return items_; }

private:
  size_t Checked(int32_t index) const;

  std::vector<rtl::ComPtr<IRcsbMx>> items_;
};

}  // namespace host
