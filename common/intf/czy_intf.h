#pragma once
// The client's operator record (table CZYXXB): the operator's contacts, the digest of the local login
// password and the two switches of the login page. The data-access object reads and writes the table;
// the operator service gives the login views the switches and checks and changes the password.
// Errors come back as false and the out text; neither interface raises for a database fault.

#include <string>
#include <vector>

#include "common/intf/data_vo_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace common {

struct TCzyEntity {
  std::string gddh;     // landline number
  std::string gw;       // post
  std::string lxdz;     // address
  std::string mm;       // digest of the login password; "" when none is set
  bool sfjzmm = false;  // password remembered
  bool sfqy = false;    // login password enabled
  std::string sj;       // mobile number
  std::string xm;       // name

  friend bool operator==(const TCzyEntity&, const TCzyEntity&) = default;
};

using TCzyEntityList = std::vector<TCzyEntity>;

struct ICzyDao : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C9F47FF1-53E9-49D8-91E7-B101968A7C3C}");

  // Empties the list and fills it with every row. True when the query opened; a failure while reading
  // keeps the rows read so far.
  virtual bool getData(TCzyEntityList& list, std::string& error) = 0;              // 1
  // Writes the entity into the first row, appending one when the table is empty.
  virtual bool addOrUpdateData(const TCzyEntity& entity, std::string& error) = 0;  // 2
};

struct ICzyService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E6662CA9-E23A-4052-A590-23BCE59BBCF0}");

  virtual bool IsLoginPwdEnabled() = 0;                                           // 1
  virtual bool IsPwdRemembered() = 0;                                             // 2
  virtual void SetLoginPwdEnabled(bool enabled) = 0;                              // 3
  virtual void SetPwdRemembered(bool remembered) = 0;                             // 4
  virtual rtl::ComPtr<IDataVO> GetDataVO() = 0;                                   // 5
  virtual bool GetOperators(TCzyEntityList& list, std::string& error) = 0;       // 6
  virtual bool SaveOperator(const TCzyEntity& entity, std::string& error) = 0;   // 7
  virtual bool CheckLoginPwd(const std::string& password) = 0;                   // 8
  virtual bool SetLoginPwd(const std::string& password) = 0;                     // 9
};

}  // namespace common
