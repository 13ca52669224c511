#!/usr/bin/python3
# Writes the export templates of our own format under resources/mirex/Templates/Export; the output is
# committed, so this runs only when a template changes. Needs python3-openpyxl (the Debian package).
import os

import openpyxl

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "mirex", "Templates", "Export")


def generic_export_template():
    """One empty sheet: the views write their captions in row 1 and their rows below."""
    book = openpyxl.Workbook()
    book.active.title = "Sheet1"
    book.save(os.path.join(FOLDER, "通用导出模板.xlsx"))


if __name__ == "__main__":
    os.makedirs(FOLDER, exist_ok=True)
    generic_export_template()
