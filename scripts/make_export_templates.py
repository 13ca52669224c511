#!/usr/bin/python3
# Writes the export templates of our own format under resources/mirex/Templates/Export; the output is
# committed, so this runs only when a template changes. Needs python3-openpyxl and python3-xlwt (the Debian
# packages).
import os

import openpyxl
import xlwt

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "mirex", "Templates", "Export")


def generic_export_template():
    """One empty sheet: the views write their captions in row 1 and their rows below."""
    book = openpyxl.Workbook()
    book.active.title = "Sheet1"
    book.save(os.path.join(FOLDER, "通用导出模板.xlsx"))


def summary_templates():
    """The undeclared items' summaries: the manager, or the rows-to-columns export, fills the first sheet."""
    for name in ("社保费预处理汇总信息.xls", "社保费预处理汇总信息(行转列).xls"):
        book = xlwt.Workbook(encoding="utf-8")
        book.add_sheet("Sheet1")
        book.save(os.path.join(FOLDER, name))


if __name__ == "__main__":
    os.makedirs(FOLDER, exist_ok=True)
    generic_export_template()
    summary_templates()
