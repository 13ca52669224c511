#include "pellidor/shell/feature_links.h"

namespace pellidor {

FeatureLinks& Links() {
  // Made on first use: the root fills it from a static initialiser of another file.
  static FeatureLinks links;
  return links;
}

}  // namespace pellidor
