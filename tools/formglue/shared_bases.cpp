/*
 * Reads the table of shared bases, finds what the layouts of each base have in common, and removes
 * that part from each of them. The caller computes the common glue first and then passes it to
 * LeaveOutBase for each derived layout. For example, layouts with members A, B and A, C give a
 * base with A and leave B and C to the forms, provided A has the same class in both.
 */
#include "tools/formglue/shared_bases.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "rtl/ascii_name.h"

namespace formglue {
namespace {

// Joins name and class, so components with the same name but different classes do not match and
// stay with their own forms.
std::string MemberKey(const GlueMember& member) {
  return rtl::AsciiNameKey(member.name) + ":" + rtl::AsciiNameKey(member.className);
}

bool NamesMember(const LayoutGlue& glue, const GlueMember& member) {
  return std::any_of(glue.members.begin(), glue.members.end(),
                     [&](const GlueMember& other) { return MemberKey(other) == MemberKey(member); });
}

bool NamesHandler(const LayoutGlue& glue, const std::string& handler) {
  return std::any_of(glue.handlers.begin(), glue.handlers.end(),
                     [&](const std::string& other) { return rtl::AsciiNameKey(other) == rtl::AsciiNameKey(handler); });
}

}  // namespace

std::vector<SharedBase> ReadSharedBases(std::istream& table, const std::string& fileName) {
  std::vector<SharedBase> bases;
  std::set<std::string> names;
  std::string line;
  for (int number = 1; std::getline(table, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::string where = fileName + "(" + std::to_string(number) + "): ";
    const size_t colon = line.find(':');
    SharedBase base{.line = number};
    // Without a colon the head is left empty, so reading the base's name fails below and the row
    // is rejected with the same message as any other malformed one.
    std::istringstream head(line.substr(0, colon == std::string::npos ? 0 : colon));
    std::istringstream layouts(colon == std::string::npos ? "" : line.substr(colon + 1));
    std::string extra;
    for (std::string layout; layouts >> layout;) base.layouts.push_back(layout);
    if (!(head >> base.name) || (head >> extra) || base.layouts.size() < 2) {
      throw std::runtime_error(where + "a row holds a base's name, a colon and the layouts of two forms or more");
    }
    if (!names.insert(rtl::AsciiNameKey(base.name)).second) {
      throw std::runtime_error(where + "the base " + base.name + " is listed twice");
    }
    bases.push_back(std::move(base));
  }
  return bases;
}

// Needs at least one derived layout, which ReadSharedBases ensures by demanding two or more.
// Order, spelling and line numbers are those of the first layout; the others only decide whether
// an entry stays.
LayoutGlue CommonGlue(const SharedBase& base, const std::vector<const LayoutGlue*>& derived,
                      const std::string& fileName) {
  LayoutGlue common;
  common.layoutName = base.name;
  common.source = "what the layouts of " + base.name + "'s forms name alike";
  const LayoutGlue& first = *derived.front();
  auto inAll = [&](auto names) { return std::all_of(derived.begin(), derived.end(), names); };
  for (const GlueMember& member : first.members) {
    if (inAll([&](const LayoutGlue* glue) { return NamesMember(*glue, member); })) common.members.push_back(member);
  }
  for (const std::string& handler : first.handlers) {
    if (inAll([&](const LayoutGlue* glue) { return NamesHandler(*glue, handler); })) common.handlers.push_back(handler);
  }
  // Either list alone may be empty; a base is refused only when both are.
  if (common.members.empty() && common.handlers.empty()) {
    throw std::runtime_error(fileName + "(" + std::to_string(base.line) + "): the layouts of " + base.name +
                             " name nothing alike");
  }
  return common;
}

// Matches by the same keys as CommonGlue, so an entry goes even if this layout spells it
// differently from the first one.
void LeaveOutBase(LayoutGlue& glue, const LayoutGlue& base) {
  std::erase_if(glue.members, [&](const GlueMember& member) { return NamesMember(base, member); });
  std::erase_if(glue.handlers, [&](const std::string& handler) { return NamesHandler(base, handler); });
}

}  // namespace formglue
