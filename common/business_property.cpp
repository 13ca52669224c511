/*
 * Gathers a class's properties by recursing to the root table first; the returned pointers refer
 * into the tables' own vectors.
 */
#include "common/business_property.h"

namespace common {

std::vector<const BusinessProperty*> BusinessPropertyTableBase::Properties() const {
  std::vector<const BusinessProperty*> all = parent_ != nullptr ? parent_->Properties() : std::vector<const BusinessProperty*>{};
  for (const auto& property : own_) all.push_back(&property);
  return all;
}

}  // namespace common
