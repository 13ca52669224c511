#!/usr/bin/python3
# Writes the import templates of our own format under resources/mirex/Templates/Import; the output is
# committed, so this runs only when a template changes. Needs python3-openpyxl (the Debian package).
import os

import openpyxl
import openpyxl.utils
import openpyxl.worksheet.cell_range
import openpyxl.worksheet.datavalidation

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "mirex", "Templates", "Import")
LEVELS = ["一级分组", "二级分组", "三级分组", "四级分组", "五级分组"]


def group_fill_sheet(sheet, levels):
    """The group import reads the first sheet: the title in A1, the level captions in row 2."""
    sheet["A1"] = "分组数据录入"
    for column, caption in enumerate(LEVELS[:levels], start=1):
        sheet.cell(row=2, column=column, value=caption)
        sheet.column_dimensions[openpyxl.utils.get_column_letter(column)].width = 24


def group_notes_sheet(sheet, levels):
    sheet["A1"] = "填写说明"
    sheet["A2"] = "每行录入一个分组：一级分组写在第一列，下级分组写在其上级分组所在行或之后的行。"
    sheet["A3"] = "分组名称最多32个字，共%d级。" % levels
    sheet.column_dimensions["A"].width = 80


def group_template():
    """Three-level sheets first and third, five-level sheets second and fourth: the download keeps the pair
    of its mode."""
    book = openpyxl.Workbook()
    sheets = [book.active, book.create_sheet(), book.create_sheet(), book.create_sheet()]
    for sheet, title in zip(sheets, ["分组数据", "分组数据(五级)", "填写说明", "填写说明(五级)"]):
        sheet.title = title
    group_fill_sheet(sheets[0], 3)
    group_fill_sheet(sheets[1], 5)
    group_notes_sheet(sheets[2], 3)
    group_notes_sheet(sheets[3], 5)
    book.save(os.path.join(FOLDER, "分组数据导入模板.xlsx"))


def assignment_template():
    """One row per employee: name, document type, number and the group path by level."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "职工分组"
    for column, caption in enumerate(["姓名", "证件类型", "证件号码"] + LEVELS[:3], start=1):
        sheet.cell(row=1, column=column, value=caption)
        sheet.column_dimensions[openpyxl.utils.get_column_letter(column)].width = 22
    book.save(os.path.join(FOLDER, "批量编辑职工分组模板.xlsx"))


EMPLOYEE_HEADERS = ["*操作类型", "*姓名", "*证件类型", "*证件号码", "*世界各国和地区", "*性别", "*出生日期", "*民族",
                    "*户籍类型", "*参保地行政区划", "户籍所在地", "户籍所在地行政区划", "常住地地址", "邮政编码",
                    "*移动电话", "联系电话", "联系人电子邮箱", "*人员身份", "*个人状态", "*用工形式", "停止日期",
                    "停止原因", "撤销原因"]
INSURANCE_HEADERS = ["*操作类型", "*姓名", "*证件类型", "*证件号码", "*世界各国和地区", "*社保经办机构", "*险种类型",
                     "*参保身份", "*单位编号", "本次参保日期", "首次参保日期", "*开始缴费年月", "停止缴费年月",
                     "缴费工资（元）"]
# Sheets 4 to 18: the code lists the program fills, each in column A from row 2.
CODE_SHEETS = ["主管税务机关", "证件类型", "世界各国和地区", "民族", "户籍类型", "行政区划", "人员身份", "个人状态",
               "用工形式", "停止原因", "撤销原因", "社保经办机构", "险种类型", "参保身份", "单位编号"]
# Coded columns of the two data sheets and the code-list sheet their drop-down offers.
EMPLOYEE_LISTS = {"C": "证件类型", "E": "世界各国和地区", "H": "民族", "I": "户籍类型", "J": "行政区划",
                  "L": "行政区划", "R": "人员身份", "S": "个人状态", "T": "用工形式", "V": "停止原因", "W": "撤销原因"}
INSURANCE_LISTS = {"C": "证件类型", "E": "世界各国和地区", "F": "社保经办机构", "G": "险种类型", "H": "参保身份",
                   "I": "单位编号"}


def list_validation(sheet, column, first_row, source):
    validation = openpyxl.worksheet.datavalidation.DataValidation(type="list", formula1=source, allow_blank=True)
    sheet.add_data_validation(validation)
    validation.add("%s%d:%s2000" % (column, first_row, column))


def header_row(sheet, row, headers):
    for column, caption in enumerate(headers, start=1):
        sheet.cell(row=row, column=column, value=caption)
        sheet.column_dimensions[openpyxl.utils.get_column_letter(column)].width = 18


def registration_template(name, by_unit):
    """Employees on the first sheet, their insurance types on the second, notes, then the code lists."""
    book = openpyxl.Workbook()
    employees = book.active
    employees.title = "职工基本信息"
    employees["A1"] = "职工个人社会保险费缴费登记基本信息"
    employees["A2"] = "*主管税务机关："
    if by_unit:
        employees["F2"] = "*单位编号"
    header_row(employees, 3, EMPLOYEE_HEADERS)
    insurance = book.create_sheet("险种信息")
    insurance["A1"] = "职工个人社会保险费缴费登记险种信息"
    header_row(insurance, 2, INSURANCE_HEADERS)
    notes = book.create_sheet("填写说明")
    notes["A1"] = "填写说明"
    notes["A2"] = "带*的项目必填；代码项请从下拉列表中选择，日期写作yyyy-mm-dd，月份写作yyyy-mm。"
    notes["A3"] = "增员的职工在险种信息页填写新增的险种；变更可填写新增、变更或停止的险种；减员、撤销无需填写险种。"
    notes.column_dimensions["A"].width = 100
    for title in CODE_SHEETS:
        codes = book.create_sheet(title)
        codes["A1"] = title
        codes.column_dimensions["A"].width = 40
    list_validation(employees, "C", 2, "'主管税务机关'!$A$2:$A$500")
    employees.data_validations.dataValidation[-1].sqref = openpyxl.worksheet.cell_range.MultiCellRange("C2")
    if by_unit:
        list_validation(employees, "H", 2, "'单位编号'!$A$2:$A$500")
        employees.data_validations.dataValidation[-1].sqref = openpyxl.worksheet.cell_range.MultiCellRange("H2")
    list_validation(employees, "A", 4, '"增员,变更,减员,撤销"')
    list_validation(employees, "F", 4, '"男,女,未知的性别,未说明的性别"')
    for column, title in EMPLOYEE_LISTS.items():
        list_validation(employees, column, 4, "'%s'!$A$2:$A$5000" % title)
    list_validation(insurance, "A", 3, '"新增,变更,停止"')
    for column, title in INSURANCE_LISTS.items():
        list_validation(insurance, column, 3, "'%s'!$A$2:$A$5000" % title)
    book.save(os.path.join(FOLDER, name))


def batched_declaration_template(path):
    """The condition in column B of rows 2 to 5 (the period's end in C5), the employees from row 7: document
    type, number and name. The batched declaration's export writes it and its import reads it back."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "职工信息"
    sheet["A1"] = "职工社保费分批申报"
    for row, caption in enumerate(["社保经办机构", "单位编号", "征收项目", "费款所属期"], start=2):
        sheet.cell(row=row, column=1, value=caption)
    header_row(sheet, 6, ["证件类型", "证件号码", "姓名"])
    for column in "ABC":
        sheet.column_dimensions[column].width = 30
    book.save(path)


if __name__ == "__main__":
    os.makedirs(FOLDER, exist_ok=True)
    group_template()
    assignment_template()
    registration_template("职工社会保险费缴费登记导入模板.xlsx", False)
    registration_template("职工社会保险费缴费登记导入模板_按单位编号.xlsx", True)
    batched_declaration_template(os.path.join(FOLDER, "职工社保费分批申报_导入模板.xlsx"))
    batched_declaration_template(os.path.join(FOLDER, "..", "Export", "单位社保费职工分批申报_导出模板.xlsx"))
