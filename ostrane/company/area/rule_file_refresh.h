#pragma once
// The rule file "Dictionary\规则文件.dat" made due again: its update time "gxsj" emptied, so that the
// rules are fetched anew after an area switch.

#include <string>
#include <string_view>

namespace ostrane {

// The file's bytes (GBK, or the encoding its byte order mark names) with "gxsj" set to "", as GBK bytes.
// A JSON null becomes an object holding only "gxsj". std::exception when the bytes are no JSON, the
// JSON is neither an object nor null, or a character has no GBK form.
std::string RuleFileDueAgain(std::string_view bytes);

}  // namespace ostrane
