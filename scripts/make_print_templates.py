#!/usr/bin/python3
# Writes the declaration form templates (our own report format, platform/report/FORMAT.md) under
# resources/mirex/Templates/print; the output is committed, so this runs only when a template changes.
import os
from xml.sax.saxutils import escape, quoteattr

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "mirex", "Templates", "print")
ROW_HEIGHT = 44
TITLE_HEIGHT = 94


def memo(name, left, top, width, height, text="", **style):
    attrs = "".join(" %s=%s" % (key, quoteattr(str(value))) for key, value in style.items())
    return '      <memo name="%s" left="%d" top="%d" width="%d" height="%d"%s>%s</memo>' % (
        name, left, top, width, height, attrs, escape(text))


def columns_bands(dataset, columns):
    """The caption row on every page and one framed row per record; columns are (caption, field, width)."""
    header, data, left = [], [], 0
    for index, (caption, field, width) in enumerate(columns):
        header.append(memo("mmoCaption%d" % index, left, TITLE_HEIGHT, width, ROW_HEIGHT, caption, frame=1, size=8,
                           bold=1, align="center"))
        numeric = field in ("xh", "jfrs", "zggzze", "jfjs", "fl", "bqyjfe", "bqjmfe", "bqybtfe", "djfe", "bqsjyjnfe", "brgz")
        data.append(memo("mmo_%s" % field, left, 0, width, ROW_HEIGHT, '[%s."%s"]' % (dataset, field), frame=1,
                         size=8, align="right" if numeric else "left"))
        left += width
    return header, ("    <band kind=\"MasterData\" name=\"Items\" height=\"%d\" dataset=\"%s\">\n%s\n    </band>\n" %
                    (ROW_HEIGHT, dataset, "\n".join(data))), left


def title_band(title, suffix, width, captions):
    """The title, the company and the column captions at the top of every page."""
    lines = [memo("mmoTitle", 0, 0, width, 34, title, size=16, bold=1, align="center"),
             memo("mmoDwmcCaption", 0, 44, 100, 22, "缴费人名称：", size=9),
             memo("mmoDwmc" + suffix, 100, 44, 420, 22, "", size=9),
             memo("mmoNsrsbhCaption", 540, 44, 130, 22, "统一社会信用代码：", size=9),
             memo("mmoNsrsbh" + suffix, 670, 44, 300, 22, "", size=9),
             memo("mmoUnit", width - 150, 70, 150, 20, "金额单位：元", size=9, align="right")]
    return "    <band kind=\"PageHeader\" name=\"Title\" height=\"%d\">\n%s\n    </band>\n" % (
        TITLE_HEIGHT + ROW_HEIGHT, "\n".join(lines + captions))


def declaration_facts(suffix, width, top):
    """The remark and the acceptance facts of the declaration form: the program writes them with their labels."""
    return [memo("mmoBz" + suffix, 0, top, width - 180, 44, "", size=9),
            memo("mmoSlswjg" + suffix, 0, top + 50, 420, 22, "", size=9),
            memo("mmoSlr" + suffix, 430, top + 50, 240, 22, "", size=9),
            memo("mmoSlrq" + suffix, 680, top + 50, 240, 22, "", size=9)]


def persons_facts(suffix, width, top):
    """The persons' form: the program writes the office's and acceptor's names beside fixed labels."""
    return [memo("mmoSlswjgCaption", 0, top + 50, 100, 22, "受理税务机关：", size=9),
            memo("mmoSlswjg", 100, top + 50, 320, 22, "", size=9),
            memo("mmoSlrCaption", 430, top + 50, 60, 22, "受理人：", size=9),
            memo("mmoSlr", 490, top + 50, 180, 22, "", size=9),
            memo("mmoSlrq", 680, top + 50, 240, 22, "", size=9)]


def summary_band(totals, suffix, width, seal, facts):
    """The totals row under the columns they sum, then the acceptance facts and the seal."""
    lines = [memo("mmoHj", 0, 0, totals[0][2], ROW_HEIGHT, "合计", frame=1, size=8, bold=1, align="center")]
    for name, left, w in totals[1:]:
        lines.append(memo(name, left, 0, w, ROW_HEIGHT, "", frame=1, size=8, align="right"))
    top = ROW_HEIGHT + 12
    lines += facts(suffix, width, top)
    if seal:
        lines.append('      <picture name="PicSeal" left="%d" top="%d" width="140" height="140"/>' % (width - 170, top))
    return "    <band kind=\"Summary\" name=\"Totals\" height=\"%d\">\n%s\n    </band>\n" % (top + 150, "\n".join(lines))


def total_positions(columns, memos):
    """(memo, left, width) of each total under its column; the first entry spans the columns before them."""
    lefts, left = {}, 0
    for _, field, width in columns:
        lefts[field] = (left, width)
        left += width
    first = min(lefts[field][0] for field in memos)
    return [("mmoHj", 0, first)] + [(name, lefts[field][0], lefts[field][1]) for field, name in memos.items()]


def write_template(file_name, title, dataset, columns, totals, suffix, seal, facts=declaration_facts):
    captions, bands, width = columns_bands(dataset, columns)
    text = ('<report>\n  <page name="Page1" width="297" height="210" margin="8">\n' +
            title_band(title, suffix, width, captions) +
            bands + summary_band(total_positions(columns, totals), suffix, width, seal, facts) + "  </page>\n</report>\n")
    with open(os.path.join(FOLDER, file_name), "w", encoding="utf-8") as out:
        out.write(text)


# A unit number has eleven digits: its column holds them on one line.
COMMON_HEAD = [("序号", "xh", 30), ("社保经办机构", "sbjbjg", 90), ("单位编号", "dwbh", 80), ("征收项目", "zsxm", 70),
               ("征收品目", "zspm", 80), ("征收子目", "zszm", 80), ("费款所属期起", "fkssqq", 52), ("费款所属期止", "fkssqz", 52)]
AMOUNTS = [("缴费人数", "jfrs", 40), ("缴费工资合计", "zggzze", 70), ("缴费基数", "jfjs", 70), ("费率", "fl", 40),
           ("应缴费额", "bqyjfe", 62), ("减免费额", "bqjmfe", 56), ("应补（退）费额", "bqybtfe", 62)]
AMOUNT_TOTALS = {"jfjs": "mmoJfjsZe", "bqyjfe": "mmoYjfeZe", "bqjmfe": "mmoJmfeZe", "bqybtfe": "mmoYbtfeZe"}


def unit_payer_templates():
    columns = COMMON_HEAD + AMOUNTS + [("抵缴金额", "djfe", 56), ("实际应缴纳费额", "bqsjyjnfe", 62)]
    totals = dict(AMOUNT_TOTALS, djfe="mmoDjfeZe", bqsjyjnfe="mmoSjyjnfeZe")
    write_template("申报记录明细.fr3", "社会保险费缴费申报表（适用单位缴费人）", "dsSbmx", columns, totals, "", True)
    widened = [(caption, field, width + 8) for caption, field, width in COMMON_HEAD + AMOUNTS]
    write_template("申报记录明细_03.fr3", "社会保险费缴费申报表（适用单位缴费人）", "dsSbmx03", widened, AMOUNT_TOTALS, "",
                   True)


def special_payment_template():
    columns = [("序号", "xh", 30), ("社保经办机构", "sbjbjg", 90), ("单位编号", "dwbh", 80), ("人员编号", "rybh", 60),
               ("证件类型", "zjlx", 60), ("证件号码", "zjhm", 110), ("征缴通知流水号", "zjtzlsh", 110),
               ("征收项目", "zsxm", 70), ("征收品目", "zspm", 80), ("征收子目", "zszm", 80),
               ("费款所属期起", "fkssqq", 52), ("费款所属期止", "fkssqz", 52), ("特殊缴费类型", "tsjflx", 90),
               ("应缴费额", "bqyjfe", 70)]
    write_template("申报记录明细_特殊缴费.fr3", "社会保险费缴费申报表（适用特殊缴费）", "dsSbmx_tsjf", columns,
                   {"bqyjfe": "mmoYjfehj_tsjf"}, "_tsjf", False)


def persons_templates():
    head = [("序号", "xh", 26), ("姓名", "xm", 50), ("证件类型", "zjlx", 54), ("证件号码", "zjhm_utf8", 112),
            ("社保经办机构", "sbjbjg", 66), ("单位编号", "dwbh", 80), ("人员编号", "rybh", 56), ("征收项目", "zsxm", 56),
            ("征收品目", "zspm", 66), ("征收子目", "zszm", 50)]
    period = [("费款所属期起", "fkssqq", 44), ("费款所属期止", "fkssqz", 44)]
    amounts = [("本人工资", "brgz", 56), ("缴费基数", "jfjs", 56), ("费率", "fl", 32), ("应缴费额", "bqyjfe", 52)]
    totals = {"brgz": "mmoBrgzhj", "jfjs": "mmoJfjshj", "bqyjfe": "mmoBqyjfehj"}
    title = "社会保险费缴费明细申报表（适用职工个人）"
    columns = head + [("参保人员特殊类别", "cbrytslb", 50)] + period + amounts + [("减免费额", "bqjmfe", 46),
                                                                               ("应补（退）费额", "bqybtfe", 52)]
    write_template("申报记录人员明细.fr3", title, "dsSbrymx", columns,
                   dict(totals, bqjmfe="mmoBqjmfehj", bqybtfe="mmoBqybtfehj"), "", True, persons_facts)
    widened = [(caption, field, width + 10) for caption, field, width in head + period + amounts]
    write_template("申报记录人员明细_03.fr3", title, "dsSbrymx03", widened, totals, "", True, persons_facts)


if __name__ == "__main__":
    os.makedirs(FOLDER, exist_ok=True)
    unit_payer_templates()
    special_payment_template()
    persons_templates()
