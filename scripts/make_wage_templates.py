#!/usr/bin/python3
# Writes the contribution-wage templates of our own layout under resources/mirex/Templates; the output is
# committed, so this runs only when a template changes. Needs python3-openpyxl (the Debian package).
# The layout is the one the wage services read and write: the first sheet, the header in row 1, one
# person a row below it.
import os

import openpyxl
import openpyxl.utils

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "mirex", "Templates")
WAGE_HEADERS = ["姓名", "证件类型", "证件号码", "原缴费工资（元）", "新缴费工资（元）", "生效年月起", "生效年月止"]
WIDTHS = [14, 12, 24, 18, 18, 14, 14]


def import_template(file_name, note):
    """A wage kind's import file: the wage layout's header on the first sheet, how to fill it on the second."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "缴费工资"
    for column, (caption, width) in enumerate(zip(WAGE_HEADERS, WIDTHS), start=1):
        sheet.cell(row=1, column=column, value=caption)
        sheet.column_dimensions[openpyxl.utils.get_column_letter(column)].width = width
    notes = book.create_sheet("填写说明")
    notes["A1"] = note
    notes.column_dimensions["A"].width = 90
    book.save(os.path.join(FOLDER, "Import", file_name))


NEW_HIRE_NOTE = "证件类型填写代码（如201居民身份证）；新缴费工资填写数字；生效年月填写yyyy-mm，生效年月止可不填。"
WHOLE_YEAR_NOTE = "证件类型填写代码（如201居民身份证）；新缴费工资填写数字；{}适用整个年度，生效年月起止两列不填。"


PERSON_DETAIL_HEADERS = [("姓名", 14), ("证件类型", 14), ("证件号码", 24), ("原缴费工资（元）", 18),
                         ("新缴费工资（元）", 18), ("生效年月起", 14), ("生效年月止", 14), ("状态", 12),
                         ("失败原因", 36)]
TYPE_DETAIL_HEADERS = [("姓名", 14), ("证件类型", 14), ("证件号码", 24), ("险种", 24), ("新缴费工资（元）", 18),
                       ("生效年月起", 14), ("生效年月止", 14), ("费额（单位缴纳）", 18), ("费额（个人缴纳）", 18),
                       ("状态", 12), ("失败原因", 36)]


def detail_export_template(file_name, headers):
    """The export of a declaration's details: the header in row 1, the rows below it."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "申报明细"
    for column, (caption, width) in enumerate(headers, start=1):
        sheet.cell(row=1, column=column, value=caption)
        sheet.column_dimensions[openpyxl.utils.get_column_letter(column)].width = width
    book.save(os.path.join(FOLDER, "Export", file_name))


if __name__ == "__main__":
    import_template("新参保职工缴费工资导入模板.xlsx", NEW_HIRE_NOTE)
    import_template("年度缴费工资导入模板.xlsx", WHOLE_YEAR_NOTE.format("年度缴费工资"))
    import_template("缴费工资调整导入模板.xlsx", WHOLE_YEAR_NOTE.format("调整后的缴费工资"))
    detail_export_template("新缴费工资申报_人员明细.xlsx", PERSON_DETAIL_HEADERS)
    detail_export_template("新缴费工资申报_险种明细.xlsx", TYPE_DETAIL_HEADERS)
