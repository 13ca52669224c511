#pragma once
// Command lines as Windows programs split and build them (the C runtime's rules).
//
// Splitting: the program name (first word) ends at a space or tab outside double quotes, with no
// escapes. In later arguments, 2n backslashes before a quote give n backslashes and the quote opens or
// closes a quoted part; 2n+1 backslashes before a quote give n backslashes and a literal quote;
// backslashes elsewhere are literal; "" inside a quoted part is a literal quote.

#include <string>
#include <vector>

namespace win {

std::vector<std::string> CommandLineToArgs(const std::string& commandLine);
// One argument quoted so that CommandLineToArgs gives it back (quotes only when needed).
std::string QuoteCommandLineArg(const std::string& arg);
std::string ArgsToCommandLine(const std::vector<std::string>& args);

}  // namespace win
