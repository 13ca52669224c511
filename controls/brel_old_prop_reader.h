#pragma once
// TBrelOldPropReader: reads properties that older stored layouts of the kit still carry and that no class
// publishes any more, so that such layouts load. The values it is asked to discard are dropped.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/layout/layout_value.h"

namespace controls {

class TBrelOldPropReader {
public:
  // True when path names one of the obsolete properties (its value is then dropped).
  static bool Discard(std::string_view path, std::initializer_list<std::string_view> obsolete);
  // The Boolean a stored "True"/"False" names; rtl::EConvertError for anything else.
  static bool ReadBoolean(const vcl::LayoutValue& value);
  // The ordinal of the identifier among names; rtl::EConvertError when it is none of them.
  static int ReadIdent(const vcl::LayoutValue& value, const std::vector<std::string>& names);
};

}  // namespace controls
