/*
 * Files view classes in a map under a case-folded id and looks them up again, both under one lock.
 */
#include "carravel/core/class_repository_service.h"

#include "rtl/ascii_name.h"

namespace carravel {

const host::ServiceClassRef kClassRepositoryServiceImplClass =
    host::MakeServiceClass<TClassRepositoryServiceImpl, common::IClassRepositoryService>(
        "TClassRepositoryServiceImpl");

// The table is built once and linked to TBusinessObject's own table.
const common::BusinessPropertyTableBase& TClassRepositoryServiceImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TClassRepositoryServiceImpl> table("TClassRepositoryServiceImpl",
                                                                                TBusinessObject::Table());
  return table;
}

void TClassRepositoryServiceImpl::RegisterClassByName(const rtl::ClassRef* cls, const std::string& name) {
  if (cls == nullptr) return;
  rtl::CriticalSectionLock lock(lock_);
  classes_.emplace(rtl::AsciiNameKey(name), cls);  // keeps the class already filed
}

// Folds the id just as registration does, so a class filed as "ViewA" is found as "viewa"; an
// unknown id gives null.
const rtl::ClassRef* TClassRepositoryServiceImpl::FindClassByName(const std::string& name) {
  rtl::CriticalSectionLock lock(lock_);
  auto found = classes_.find(rtl::AsciiNameKey(name));
  return found == classes_.end() ? nullptr : found->second;
}

}  // namespace carravel
