#include "carravel/data/czy_service.h"

#include "carravel/core/carravel_accessors.h"
#include "carravel/data/dao_transaction.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/login_password_digest.h"
#include "common/my_data_vo.h"
#include "common/service_accessors.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kCzyServiceClassName[] = "TCzyServiceImpl";

// The platform manager's digest, the form older versions stored.
std::string PasswordDigest(const std::string& password) {
  std::string digest;
  common::GetIPlatformManager()->PasswordDigest(password, digest);
  return digest;
}

}  // namespace

const host::ServiceClassRef kCzyServiceImplClass =
    host::MakeServiceClass<TCzyServiceImpl, common::ICzyService>(kCzyServiceClassName);

TCzyServiceImpl::TCzyServiceImpl() {
  MakeOperatorRow();
  dataVO_ = common::NewDataVO();
}

// The look and the insert are one unit on the connection, so that a row another process stores in
// between is found rather than overwritten with an empty one.
void TCzyServiceImpl::MakeOperatorRow() {
  try {
    rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
    DaoTransaction transaction(*connection);
    common::TCzyEntityList operators;
    std::string error;
    if (GetOperators(operators, error) && operators.empty()) SaveOperator(common::TCzyEntity{}, error);
    transaction.Commit();
  } catch (const std::exception&) {
    // No company database: every operation then answers false or does nothing.
  }
}

const common::BusinessPropertyTableBase& TCzyServiceImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TCzyServiceImpl> table(kCzyServiceClassName, TBusinessObject::Table());
  return table;
}

bool TCzyServiceImpl::FirstOperator(common::TCzyEntity& entity) {
  common::TCzyEntityList operators;
  std::string error;
  GetOperators(operators, error);
  if (operators.empty()) return false;
  entity = operators.front();
  return true;
}

bool TCzyServiceImpl::IsLoginPwdEnabled() {
  common::TCzyEntity entity;
  return FirstOperator(entity) && entity.sfqy;
}

bool TCzyServiceImpl::IsPwdRemembered() {
  common::TCzyEntity entity;
  return FirstOperator(entity) && entity.sfjzmm;
}

void TCzyServiceImpl::SetLoginPwdEnabled(bool enabled) { SetSwitch(OperatorSwitch::LoginPwdEnabled, enabled); }

void TCzyServiceImpl::SetPwdRemembered(bool remembered) { SetSwitch(OperatorSwitch::PwdRemembered, remembered); }

// The row is read first, as every operation does: without one the setters do nothing.
void TCzyServiceImpl::SetSwitch(OperatorSwitch which, bool on) {
  common::TCzyEntity entity;
  std::string error;
  if (FirstOperator(entity)) UpdateOperatorSwitch(which, on, error);
}

// The data-access object may be out of reach (no service library): that is reported as its failure.
bool TCzyServiceImpl::GetOperators(common::TCzyEntityList& list, std::string& error) {
  try {
    return GetICzyDao()->getData(list, error);
  } catch (const std::exception& failure) {
    list.clear();
    error = failure.what();
    return false;
  }
}

bool TCzyServiceImpl::SaveOperator(const common::TCzyEntity& entity, std::string& error) {
  try {
    return GetICzyDao()->addOrUpdateData(entity, error);
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
}

// A digest of the salted form is checked as such; any other stored text is taken for the platform
// manager's unsalted digest of older versions and, when the password matches it, is replaced by the
// salted form.
bool TCzyServiceImpl::CheckLoginPwd(const std::string& password) {
  common::TCzyEntity entity;
  try {
    if (!FirstOperator(entity)) return false;
    if (IsLoginPasswordDigest(entity.mm)) return LoginPasswordDigestMatches(password, entity.mm);
    if (!ConstantTimeEquals(rtl::UpperCase(PasswordDigest(password)), rtl::UpperCase(entity.mm))) return false;
    // Only while the digest is still the one just checked: a password another process set since stays.
    // The password was right: a failed upgrade leaves the old digest for the next login.
    std::string error;
    UpdateOperatorPassword(MakeLoginPasswordDigest(password), entity.mm, error);
    return true;
  } catch (const std::exception&) {
    return false;  // no older digest without the platform manager
  }
}

bool TCzyServiceImpl::SetLoginPwd(const std::string& password) {
  common::TCzyEntity entity;
  if (!FirstOperator(entity)) return false;
  std::string digest;
  try {
    digest = password.empty() ? std::string() : MakeLoginPasswordDigest(password);
  } catch (const std::exception&) {
    return false;
  }
  std::string error;
  return UpdateOperatorPassword(digest, std::nullopt, error);
}

}  // namespace carravel
