/*
 * Walks a parsed layout tree once, parents before children, and gathers the members and event
 * handlers that a form's code has to supply. CollectGlue starts the walk at the root, and the
 * collector fills the caller's result in place while two key sets catch repeated names. A repeated
 * member is an error, but a repeated handler is simply kept once.
 */
#include "tools/formglue/layout_glue.h"

#include <algorithm>
#include <set>

#include "rtl/ascii_name.h"
#include "vcl/layout/layout_error.h"

namespace formglue {
namespace {

// "OnClick = btnOKClick": an event property names its handler.
bool IsEventProperty(const vcl::LayoutProperty& property) {
  const std::string& path = property.path;
  // The dot test leaves out properties of subobjects: "OnClick" passes, "Font.OnChange" does not.
  // The value must also be an identifier, so a string or a number under such a name is ignored.
  return path.size() > 2 && path.compare(0, 2, "On") == 0 && path.find('.') == std::string::npos &&
         property.value.Is(vcl::LayoutValueKind::Identifier);
}

class GlueCollector {
public:
  GlueCollector(LayoutGlue& glue, std::string fileName) : glue_(glue), fileName_(std::move(fileName)) {}

  void Walk(const vcl::LayoutObject& object, bool isRoot) {
    CollectHandlers(object.properties);
    // The root is the form itself and so no member of its own. An inherited object adds no member,
    // but its handlers are still collected and its children still walked, since a layout may add
    // new components inside it.
    if (!isRoot && object.kind != vcl::LayoutObjectKind::Inherited && !object.name.empty()) AddMember(object);
    // A frame binds its own components; the form only names handlers for their events.
    for (const vcl::LayoutObject& child : object.children) {
      if (object.kind == vcl::LayoutObjectKind::Inline) {
        CollectFrameHandlers(child);
      } else {
        Walk(child, false);
      }
    }
  }

private:
  // Descends through the whole frame without ever adding a member, however deep the nesting.
  void CollectFrameHandlers(const vcl::LayoutObject& object) {
    CollectHandlers(object.properties);
    for (const vcl::LayoutObject& child : object.children) CollectFrameHandlers(child);
  }

  void CollectHandlers(const std::vector<vcl::LayoutProperty>& properties) {
    for (const vcl::LayoutProperty& property : properties) {
      if (!IsEventProperty(property)) continue;
      const std::string& handler = property.value.AsIdentifier();
      // The first spelling met is the one written to the generated code.
      if (handlerKeys_.insert(rtl::AsciiNameKey(handler)).second) glue_.handlers.push_back(handler);
    }
  }

  void AddMember(const vcl::LayoutObject& object) {
    if (!memberKeys_.insert(rtl::AsciiNameKey(object.name)).second) {
      throw vcl::ELayoutError(fileName_, object.line, "the name " + object.name + " is used twice");
    }
    glue_.members.push_back({object.name, object.className, object.line});
  }

  LayoutGlue& glue_;
  std::string fileName_;
  std::set<std::string> memberKeys_;
  std::set<std::string> handlerKeys_;
};

}  // namespace

LayoutGlue CollectGlue(const vcl::LayoutObject& root, const std::string& layoutName, const std::string& fileName) {
  LayoutGlue glue;
  glue.layoutName = layoutName;
  glue.source = fileName;
  GlueCollector(glue, fileName).Walk(root, true);
  return glue;
}

}  // namespace formglue
