#!/usr/bin/python3
# Writes the export templates of our own format under resources/mirex/Templates/Export; the output is
# committed, so this runs only when a template changes. Needs python3-openpyxl and python3-xlwt (the Debian
# packages).
import os

import openpyxl
import openpyxl.styles
import openpyxl.utils
import xlwt

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "mirex", "Templates", "Export")


def generic_export_template():
    """One empty sheet: the views write their captions in row 1 and their rows below."""
    book = openpyxl.Workbook()
    book.active.title = "Sheet1"
    book.save(os.path.join(FOLDER, "通用导出模板.xlsx"))


def summary_templates():
    """The undeclared items' summaries and the declaration details by person: the manager, or the
    rows-to-columns export, fills the first sheet."""
    for name in ("社保费预处理汇总信息.xls", "社保费预处理汇总信息(行转列).xls", "申报明细表(行转列).xls"):
        book = xlwt.Workbook(encoding="utf-8")
        book.add_sheet("Sheet1")
        book.save(os.path.join(FOLDER, name))


PERSONS_CAPTIONS = ["序号", "姓名", "证件类型", "证件号码", "社保经办机构", "单位编号", "人员编号", "征收项目", "征收品目",
                    "征收子目", "费款所属期起", "费款所属期止", "本人工资", "缴费基数", "费率", "应缴费额"]


def persons_form_template():
    """The persons' declaration form: the title, the company's cells (C2, G2) filled by the program, the
    captions in row 3 and a 合计 row the persons are inserted above."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Sheet1"
    sheet["A1"] = "社会保险费缴费明细申报表（适用职工个人）"
    sheet.merge_cells(start_row=1, start_column=1, end_row=1, end_column=len(PERSONS_CAPTIONS))
    sheet["A1"].font = openpyxl.styles.Font(size=16, bold=True)
    sheet["A1"].alignment = openpyxl.styles.Alignment(horizontal="center")
    sheet["B2"] = "纳税人识别号："
    sheet["F2"] = "缴费人名称："
    for column, caption in enumerate(PERSONS_CAPTIONS, start=1):
        cell = sheet.cell(row=3, column=column, value=caption)
        cell.font = openpyxl.styles.Font(bold=True)
        sheet.column_dimensions[openpyxl.utils.get_column_letter(column)].width = 14
    sheet["A4"] = "合计"
    book.save(os.path.join(FOLDER, "申报人员明细.xlsx"))


RECEPTION_BASIC_CAPTIONS = ["序号", "姓名", "证件类型", "证件号码", "性别", "国籍", "出生日期", "联系电话", "人员编号",
                            "传输类型", "传输时间", "经办时间", "处理时间", "处理状态", "失败原因"]
RECEPTION_INSURANCE_CAPTIONS = ["序号", "姓名", "证件类型", "证件号码", "人员编号", "社保经办机构", "单位编号", "险种类型",
                                "开始缴费月份", "停止缴费月份", "人员参保状态", "个人参保状态变更日期", "传输类型",
                                "传输时间", "经办时间", "处理时间", "处理状态", "失败原因"]


def registration_reception_template():
    """The reception status of the employees' registrations: the basic information on the first sheet, the
    insurance information on the second, captions in row 1; the view writes the rows from row 2."""
    book = openpyxl.Workbook()
    basic = book.active
    basic.title = "职工基础信息"
    insurance = book.create_sheet("职工参保信息")
    for sheet, captions in ((basic, RECEPTION_BASIC_CAPTIONS), (insurance, RECEPTION_INSURANCE_CAPTIONS)):
        for column, caption in enumerate(captions, start=1):
            sheet.cell(row=1, column=column, value=caption).font = openpyxl.styles.Font(bold=True)
    book.save(os.path.join(FOLDER, "职工参保登记信息接收情况.xlsx"))


if __name__ == "__main__":
    os.makedirs(FOLDER, exist_ok=True)
    generic_export_template()
    summary_templates()
    persons_form_template()
    registration_reception_template()
