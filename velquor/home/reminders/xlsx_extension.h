#pragma once
// The extension of the workbooks the home page's lists are exported to.

namespace velquor {

inline constexpr char kXlsxExtension[] = ".xlsx";

}  // namespace velquor
