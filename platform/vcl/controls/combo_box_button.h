#pragma once
// The width of a combo box's drop button, which the face draws and a click is tested against.

namespace vcl {

constexpr int kComboButtonWidth = 17;

}  // namespace vcl
