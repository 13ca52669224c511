/*
 * Splits a command line into arguments and builds one from them. Splitting walks the text with a
 * single index that each reader leaves just after its word. The program name and the later
 * arguments have separate readers because backslashes escape quotes only in the latter.
 * QuoteCommandLineArg writes the escapes that ReadArgument undoes.
 */
#include "win/command_line.h"

namespace win {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(const std::string& text, size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

// The program name starting at i; i is left after it.
std::string ReadProgramName(const std::string& text, size_t& i) {
  std::string name;
  bool quoted = false;
  for (; i < text.size() && (quoted || !IsBlank(text[i])); ++i) {
    // Quotes are dropped wherever they stand and only switch whether a blank ends the name.
    if (text[i] == '"') {
      quoted = !quoted;
    } else {
      name += text[i];
    }
  }
  return name;
}

// One later argument starting at i; i is left after it.
std::string ReadArgument(const std::string& text, size_t& i) {
  std::string arg;
  bool quoted = false;
  while (i < text.size()) {
    size_t backslashes = 0;
    while (i < text.size() && text[i] == '\\') {
      ++backslashes;
      ++i;
    }
    if (i < text.size() && text[i] == '"') {
      // Three backslashes and a quote give 3 / 2 = 1 backslash and, as 3 is odd, a literal quote.
      arg.append(backslashes / 2, '\\');
      if (backslashes % 2 == 1) {
        arg += '"';
        ++i;
      } else if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        // The quoted part stays open here: "a""b" reads as a"b, one argument.
        arg += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
      continue;
    }
    // No quote follows, so the backslashes are literal. They are added before the end check, so
    // those ending the line are kept.
    arg.append(backslashes, '\\');
    if (i >= text.size() || (IsBlank(text[i]) && !quoted)) break;
    arg += text[i++];
  }
  return arg;
}

}  // namespace

std::vector<std::string> CommandLineToArgs(const std::string& commandLine) {
  std::vector<std::string> args;
  size_t i = SkipBlanks(commandLine, 0);
  if (i >= commandLine.size()) return args;
  args.push_back(ReadProgramName(commandLine, i));
  for (i = SkipBlanks(commandLine, i); i < commandLine.size(); i = SkipBlanks(commandLine, i)) {
    args.push_back(ReadArgument(commandLine, i));
  }
  return args;
}

std::string QuoteCommandLineArg(const std::string& arg) {
  // An empty argument needs quotes, or it would vanish among the blanks.
  const bool needsQuotes = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
  std::string result = needsQuotes ? "\"" : "";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    result.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    result += c;
  }
  // Before the closing quote trailing backslashes must be doubled too.
  result.append(needsQuotes ? backslashes * 2 : backslashes, '\\');
  if (needsQuotes) result += '"';
  return result;
}

std::string ArgsToCommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    // An empty argument still yields two quotes, so the line is empty only before the first
    // argument.
    if (!line.empty()) line += ' ';
    line += QuoteCommandLineArg(arg);
  }
  return line;
}

}  // namespace win
