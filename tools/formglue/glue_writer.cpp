#include "tools/formglue/glue_writer.h"

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace formglue {
namespace {

const ComponentClass& ClassOf(const GlueMember& member, const ComponentClasses& classes,
                              const std::string& fileName) {
  const ComponentClass* cls = classes.Find(member.className);
  if (!cls) {
    throw std::runtime_error(fileName + "(" + std::to_string(member.line) + "): the class " + member.className +
                             " of " + member.name + " is not in the table of component classes");
  }
  return *cls;
}

std::string GeneratedFrom(const LayoutGlue& glue, const char* what) {
  return "// Generated from " + glue.source + " by formglue: " + what + ". Do not edit.\n";
}

// "controls::TBrelPanel" -> {"controls", "TBrelPanel"}; no namespace -> {"", name}.
std::pair<std::string, std::string> SplitType(const std::string& type) {
  const size_t cut = type.rfind("::");
  if (cut == std::string::npos) return {"", type};
  return {type.substr(0, cut), type.substr(cut + 2)};
}

std::string ForwardDeclarations(const LayoutGlue& glue, const ComponentClasses& classes,
                                const std::string& fileName) {
  std::map<std::string, std::set<std::string>> byNamespace;
  for (const GlueMember& member : glue.members) {
    auto [space, name] = SplitType(ClassOf(member, classes, fileName).type);
    byNamespace[space].insert(name);
  }
  std::ostringstream out;
  for (const auto& [space, names] : byNamespace) {
    if (!space.empty()) out << "namespace " << space << " {\n";
    for (const std::string& name : names) out << "class " << name << ";\n";
    if (!space.empty()) out << "}  // namespace " << space << "\n";
  }
  return out.str();
}

std::string StructName(const LayoutGlue& glue) { return glue.layoutName + "Members"; }

}  // namespace

std::string MembersHeaderName(const LayoutGlue& glue) { return "forms/" + glue.layoutName + "_members.h"; }
std::string BinderHeaderName(const LayoutGlue& glue) { return "forms/" + glue.layoutName + "_bind.h"; }

std::string MembersHeaderText(const LayoutGlue& glue, const ComponentClasses& classes, const std::string& fileName) {
  std::ostringstream out;
  out << "#pragma once\n" << GeneratedFrom(glue, "the members its components bind to") << "\n";
  const std::string declarations = ForwardDeclarations(glue, classes, fileName);
  if (!declarations.empty()) out << declarations << "\n";
  out << "namespace forms {\n\nstruct " << StructName(glue) << " {\n";
  for (const GlueMember& member : glue.members) {
    out << "  " << ClassOf(member, classes, fileName).type << "* " << member.name << " = nullptr;\n";
  }
  out << "};\n\n}  // namespace forms\n";
  return out.str();
}

std::string BinderHeaderText(const LayoutGlue& glue, const ComponentClasses& classes, const std::string& fileName) {
  std::set<std::string> headers;
  for (const GlueMember& member : glue.members) headers.insert(ClassOf(member, classes, fileName).header);
  std::ostringstream out;
  out << "#pragma once\n" << GeneratedFrom(glue, "binds a form to it") << "\n";
  out << "#include \"" << MembersHeaderName(glue) << "\"\n";
  for (const std::string& header : headers) out << "#include \"" << header << "\"\n";
  out << "#include \"vcl/layout/layout_bindings.h\"\n\n";
  out << "namespace forms {\n\n";
  out << "template <class Form>\nvoid Bind" << glue.layoutName << "(Form& form) {\n";
  if (!glue.members.empty()) {
    out << "  " << StructName(glue) << "& members = form;\n";
    for (const GlueMember& member : glue.members) {
      out << "  form.BindMember(\"" << member.name << "\", members." << member.name << ");\n";
    }
  }
  for (const std::string& handler : glue.handlers) {
    out << "  form.BindLayoutHandler(\"" << handler << "\", &Form::" << handler << ");\n";
  }
  out << "}\n\n}  // namespace forms\n";
  return out.str();
}

}  // namespace formglue
