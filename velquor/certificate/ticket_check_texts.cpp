/*
 * Turns the print part of a checked ticket into texts keyed by memo name, adding fixed labels to
 * the totals and the remark; the print count line is constant.
 */
#include "velquor/certificate/ticket_check_texts.h"

namespace velquor {

std::map<std::string, std::string> CheckedCertificateTexts(common::IQgsspzcyspxxPrintItem& print) {
  return {{"mmoXtsbhm", print.Getxtsphm()},
          {"mmoTfrq", print.Gettfrq()},
          {"mmoSwjgMc", print.Getzsjg()},
          {"mmoNsrsbh", print.Getnsrsbh()},
          {"mmoNsrmc", print.Getnsrmc()},
          {"mmoDxzje", "（大写）" + print.Getdxje()},
          {"mmoXxzje", "￥" + print.Getxxje()},
          {"mmoBz", "备注 " + print.Getbz()},
          {"mmoDycs", "第   次打印        妥善保存"}};
}

}  // namespace velquor
