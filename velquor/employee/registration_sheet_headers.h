#pragma once
// The header rows of the registration import template's two sheets, column by column: the layout the
// import checks, and the names its row checks give the cells.

#include <string>

namespace velquor {

inline constexpr const char* kEmployeeHeaders[] = {
    "*操作类型", "*姓名",     "*证件类型", "*证件号码",       "*世界各国和地区", "*性别",
    "*出生日期", "*民族",     "*户籍类型", "*参保地行政区划", "户籍所在地",     "户籍所在地行政区划",
    "常住地地址", "邮政编码", "*移动电话", "联系电话",        "联系人电子邮箱", "*人员身份",
    "*个人状态", "*用工形式", "停止日期",  "停止原因",        "撤销原因"};
inline constexpr const char* kInsuranceHeaders[] = {
    "*操作类型",    "*姓名",     "*证件类型", "*证件号码",    "*世界各国和地区", "*社保经办机构", "*险种类型",
    "*参保身份",    "*单位编号", "本次参保日期", "首次参保日期", "*开始缴费年月",   "停止缴费年月", "缴费工资（元）"};
// The column of the name in both sheets.
inline constexpr int kNameColumn = 1;

// A header as the row checks name its cell: "[姓名]" for "*姓名".
inline std::string HeaderItem(const char* header) {
  return "[" + std::string(header[0] == '*' ? header + 1 : header) + "]";
}

}  // namespace velquor
