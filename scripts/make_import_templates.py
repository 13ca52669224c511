#!/usr/bin/python3
# Writes the import templates of our own format under resources/mirex/Templates/Import; the output is
# committed, so this runs only when a template changes. Needs python3-openpyxl (the Debian package).
import os

import openpyxl
import openpyxl.utils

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


if __name__ == "__main__":
    os.makedirs(FOLDER, exist_ok=True)
    group_template()
    assignment_template()
