#include "carravel/data/czy_service.h"

#include "carravel/core/carravel_accessors.h"
#include "carravel/data/dao_transaction.h"
#include "carravel/data/db_connection.h"
#include "common/my_data_vo.h"
#include "common/service_accessors.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kClassName[] = "TCzyServiceImpl";

std::string PasswordDigest(const std::string& password) {
  std::string digest;
  common::GetIPlatformManager()->PasswordDigest(password, digest);
  return digest;
}

}  // namespace

const host::ServiceClassRef kCzyServiceImplClass =
    host::MakeServiceClass<TCzyServiceImpl, common::ICzyService>(kClassName);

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
  static const common::BusinessPropertyTable<TCzyServiceImpl> table(kClassName, TBusinessObject::Table());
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

bool TCzyServiceImpl::Save(const common::TCzyEntity& entity) {
  std::string error;
  return SaveOperator(entity, error);
}

bool TCzyServiceImpl::IsLoginPwdEnabled() {
  common::TCzyEntity entity;
  return FirstOperator(entity) && entity.sfqy;
}

bool TCzyServiceImpl::IsPwdRemembered() {
  common::TCzyEntity entity;
  return FirstOperator(entity) && entity.sfjzmm;
}

void TCzyServiceImpl::SetLoginPwdEnabled(bool enabled) {
  common::TCzyEntity entity;
  if (!FirstOperator(entity)) return;
  entity.sfqy = enabled;
  Save(entity);
}

void TCzyServiceImpl::SetPwdRemembered(bool remembered) {
  common::TCzyEntity entity;
  if (!FirstOperator(entity)) return;
  entity.sfjzmm = remembered;
  Save(entity);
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

bool TCzyServiceImpl::CheckLoginPwd(const std::string& password) {
  common::TCzyEntity entity;
  try {
    return FirstOperator(entity) && rtl::SameText(PasswordDigest(password), entity.mm);
  } catch (const std::exception&) {
    return false;  // no digest without the platform manager
  }
}

bool TCzyServiceImpl::SetLoginPwd(const std::string& password) {
  common::TCzyEntity entity;
  if (!FirstOperator(entity)) return false;
  try {
    entity.mm = password.empty() ? std::string() : PasswordDigest(password);
  } catch (const std::exception&) {
    return false;  // no digest without the platform manager
  }
  return Save(entity);
}

}  // namespace carravel
