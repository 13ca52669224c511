/*
 * Creates a view for a menu code and returns its window handle as an integer. The code is resolved
 * to a registered class, which is narrowed to the view constructor's signature before a view is
 * made.
 */
#include "velquor/core/internal_view_center.h"

#include <exception>
#include <string>

#include "common/log.h"
#include "velquor/core/view_base.h"
#include "velquor/core/view_registry.h"
#include "vcl/kernel/application.h"

extern "C" M7_EXPORT intptr_t InternalViewCenter(void*, const char* menuCode, const char* params) {
  try {
    const rtl::ClassRef* cls = velquor::FindViewClass(menuCode != nullptr ? menuCode : "");
    const velquor::TViewClass* viewClass =
        cls != nullptr ? cls->As<velquor::Tfrm_ViewBase, vcl::TComponent*, const std::string&>() : nullptr;
    if (viewClass == nullptr) return -1;
    // Null params become "", since a std::string cannot be built from a null pointer.
    velquor::Tfrm_ViewBase* view = viewClass->Create(vcl::Application, params != nullptr ? params : "");
    return static_cast<intptr_t>(view->Handle());
  } catch (const std::exception& error) {
    common::LogError(std::string("[InternalViewCenter]") + error.what());
  } catch (...) {
    common::LogError("[InternalViewCenter]创建界面时发生未知异常");
  }
  return -1;
}
