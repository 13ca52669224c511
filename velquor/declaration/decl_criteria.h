#pragma once
// The query criteria of the confirm-and-declare views: agency, unit number, period, levy notice and data
// source, their lists filled from the manager and the company, reset, and read in the manager's order.

#include <string>

#include "host/hdsb_mgr_intf.h"

namespace controls {
class TjwQuillonDateEdit;
class TNuvComboBox;
}  // namespace controls

namespace velquor {

class TInputCombobox;

// The criteria in the manager's order of LoadUndeclaredItems; "" for a criterion not chosen.
struct QrsbCriteria {
  std::string sbjbjg, dwbh, ssqq, sjly, zjtzlsh, ssqz;
};

// Whether the manager's data sources of the loaded items include the code.
bool HoldsDataSource(host::IHdsbMgr& manager, const std::string& code);

struct DeclCriteriaControls {
  controls::TNuvComboBox* sbjbjg = nullptr;
  controls::TNuvComboBox* dwbh = nullptr;
  controls::TNuvComboBox* sjly = nullptr;
  TInputCombobox* zjtzlsh = nullptr;
  controls::TjwQuillonDateEdit* ssqq = nullptr;
  controls::TjwQuillonDateEdit* ssqz = nullptr;

  // The agencies, the first chosen with its units.
  void FillAgencies() const;
  // The unit numbers of the chosen agency.
  void AgencyChanged() const;
  // The levy notices and data sources the manager holds, "请选择" first.
  void FillLists(host::IHdsbMgr& manager) const;
  void Reset() const;
  QrsbCriteria Read() const;
  void Load(host::IHdsbMgr& manager, const QrsbCriteria& criteria, rtl::ComPtr<host::IRcsbMxItems>& items) const;
};

}  // namespace velquor
