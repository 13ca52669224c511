#pragma once
// The function the host opens to show the declaration records (menu code 01-04-02-00).

namespace velquor {

inline constexpr char kDeclarationRecordsFunction[] = "M7300-01-04-02-00";

}  // namespace velquor
