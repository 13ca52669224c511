#pragma once
// What the stand-in's named connection offers beyond the host's interface: a caller whose work must stay
// one transaction (begun and ended by the connection's own operations) can have the statements it hands
// over refused when they would end, nest or mark that transaction, or attach or detach a database.

#include "rtl/interface.h"

namespace host {

struct ITransactionGuard : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B9019998-955C-4AE8-AF6E-08848A31137A}");

  // While on, such a statement raises EDatabaseError before any part of its text runs.
  virtual void RefuseTransactionStatements(bool refuse) = 0;
};

}  // namespace host
