#pragma once
// Reads layout files: the text form of the original's form files, in UTF-8.
//
//   object MainForm: TMainForm
//     Caption = '主窗口'#13#10'Line two' + 'more'    strings: '' is a quote, #n a UTF-16 code unit
//     Left = -8                                       integers, also $FF
//     Scale = 1.5E3                                   floats (dates are floats too)
//     Align = alClient                                names
//     Font.Style = [fsBold, fsItalic]                 sets
//     Items.Strings = ('a' 'b')                       lists
//     Columns = <item Caption = 'x' end>              collections
//     Picture.Data = {0A0B0C}                         binary data in hexadecimal
//     object Panel1: TPanel ... end                   children
//   end
//
// A malformed file raises ELayoutError naming the file and line.

#include <filesystem>
#include <string>
#include <string_view>

#include "vcl/layout/layout_object.h"

namespace vcl {

// Parses layout text; fileName only names the text in error messages.
LayoutObject ParseLayout(std::string_view text, const std::string& fileName);

// Reads and parses a layout file; a file that cannot be read raises rtl::EFileError.
LayoutObject LoadLayoutFile(const std::filesystem::path& path);

}  // namespace vcl
