#pragma once
// The association applications of the table sb_dwjfwgldj, on the host's named connection: reading the
// valid applications into a pack, and storing new ones. Failures come back as false and the message,
// logged as every data-access object logs them.

#include <string>
#include <vector>

#include "carravel/data/dwjfwgldj_pack.h"
#include "rtl/com_ptr.h"

namespace carravel {

// The valid applications (yxbz 1) of the company (every company when djxh is ""), limited to the
// submission states given (all when none), in id order, as a new pack.
bool QueryApplications(const std::string& djxh, const std::vector<int32_t>& states,
                       rtl::ComPtr<TDwjfwgldjDAOImp>& pack, std::string& error);

// Stores the applications as new rows in one transaction (the records' ids are ignored: the table
// numbers them); all or none.
bool InsertApplications(const std::vector<common::TDwjfwgldjRecord>& records, std::string& error);

}  // namespace carravel
