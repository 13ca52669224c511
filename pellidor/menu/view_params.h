#pragma once
// Reading the host's parameter text of a menu entry.

#include <string>

namespace pellidor {

// The text after name's first occurrence (plain substring search) and the one character after it, up to
// the first stop character or the end; "" when name does not occur.
std::string ParseParam(const std::string& params, const std::string& name, char stop = ';');

// The function code: "funcode", else "funccode", "FunCode", "FuncCode" (each as written); "" when none.
std::string FuncCodeOf(const std::string& params);

// A host function code ("M7300-01-04-01-00") without its first six characters; anything else unchanged.
std::string ViewCodeOf(const std::string& funcCode);

}  // namespace pellidor
