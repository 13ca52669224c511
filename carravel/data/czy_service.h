#pragma once
// TCzyServiceImpl: the local login password and its switches, kept in the first operator row. The
// service keeps no row in memory: every operation reads the rows anew through the operator data-access
// object, and a change writes only its own column of the first row. Constructing the service makes sure
// the operator row exists.

#include "carravel/data/czy_dao.h"
#include "common/business_object.h"
#include "common/intf/czy_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TCzyServiceImpl : public common::BusinessObject<common::ICzyService, common::IBusinessObject> {
public:
  TCzyServiceImpl();
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  // False when there is no row or it cannot be read.
  bool IsLoginPwdEnabled() override;
  bool IsPwdRemembered() override;
  // Nothing when there is no row.
  void SetLoginPwdEnabled(bool enabled) override;
  void SetPwdRemembered(bool remembered) override;
  rtl::ComPtr<common::IDataVO> GetDataVO() override { return dataVO_; }
  bool GetOperators(common::TCzyEntityList& list, std::string& error) override;
  bool SaveOperator(const common::TCzyEntity& entity, std::string& error) override;
  // True when the stored digest was made from the password (login_password_digest.h). An older,
  // unsalted digest (the platform manager's, letter case aside) is accepted once and replaced.
  bool CheckLoginPwd(const std::string& password) override;
  // Stores the salted digest of the password, or "" for the empty password.
  bool SetLoginPwd(const std::string& password) override;

private:
  // Adds the empty operator row when the table has none.
  void MakeOperatorRow();
  // The first row, when there is one.
  bool FirstOperator(common::TCzyEntity& entity);
  void SetSwitch(OperatorSwitch which, bool on);

  rtl::ComPtr<common::IDataVO> dataVO_;
};

extern const host::ServiceClassRef kCzyServiceImplClass;

}  // namespace carravel
