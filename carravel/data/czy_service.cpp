#include "carravel/data/czy_service.h"

#include "carravel/core/carravel_accessors.h"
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
  common::TCzyEntityList operators;
  std::string error;
  if (GetICzyDao()->getData(operators, error) && operators.empty()) {
    GetICzyDao()->addOrUpdateData(common::TCzyEntity{}, error);
  }
  dataVO_ = common::NewDataVO();
}

const common::BusinessPropertyTableBase& TCzyServiceImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TCzyServiceImpl> table(kClassName, TBusinessObject::Table());
  return table;
}

bool TCzyServiceImpl::FirstOperator(common::TCzyEntity& entity) {
  common::TCzyEntityList operators;
  std::string error;
  GetICzyDao()->getData(operators, error);
  if (operators.empty()) return false;
  entity = operators.front();
  return true;
}

bool TCzyServiceImpl::Save(const common::TCzyEntity& entity) {
  std::string error;
  return GetICzyDao()->addOrUpdateData(entity, error);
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

bool TCzyServiceImpl::GetOperators(common::TCzyEntityList& list, std::string& error) {
  return GetICzyDao()->getData(list, error);
}

bool TCzyServiceImpl::SaveOperator(const common::TCzyEntity& entity, std::string& error) {
  return GetICzyDao()->addOrUpdateData(entity, error);
}

bool TCzyServiceImpl::CheckLoginPwd(const std::string& password) {
  common::TCzyEntity entity;
  return FirstOperator(entity) && rtl::SameText(PasswordDigest(password), entity.mm);
}

bool TCzyServiceImpl::SetLoginPwd(const std::string& password) {
  common::TCzyEntity entity;
  if (!FirstOperator(entity)) return false;
  entity.mm = password.empty() ? std::string() : PasswordDigest(password);
  return Save(entity);
}

}  // namespace carravel
