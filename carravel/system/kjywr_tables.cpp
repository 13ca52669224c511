/*
 * Holds the fixed code-to-name tables that callers get as spans, and asks the platform manager
 * which application and area are current. The tables are constexpr arrays of views over string
 * literals, so a span stays valid for the whole run and needs no copy. The application and area
 * codes are not kept here: each call asks the platform manager again.
 */
#include "carravel/system/kjywr_tables.h"

#include <string>

#include "common/service_accessors.h"

namespace carravel {

namespace {

constexpr CodeName kNsrzt[] = {
    {"01", "受理"},   {"02", "筹建期"},   {"03", "正常"},     {"04", "停业"},         {"05", "非正常"},
    {"06", "清算"},   {"07", "注销"},     {"08", "非正常户注销"}, {"09", "报验"},     {"10", "核销报验"},
    {"11", "中断缴费"}, {"12", "恢复缴费"}, {"99", "其他"},
};

// Not sorted by code: "1140" stands last, after the 2000 group, so a lookup has to scan the table
// and not search it by halves.
constexpr CodeName kKzztdjlx[] = {
    {"1000", "缴税登记"},
    {"1100", "设立税务登记"},
    {"1110", "单位纳税人税务登记"},
    {"1120", "个体经营纳税人税务登记"},
    {"1130", "临时税务登记纳税人登记"},
    {"1131", "领取临时营业执照"},
    {"1132", "承包租赁经营"},
    {"1133", "境外企业承包工程或劳务"},
    {"1134", "未办理营业执照"},
    {"1135", "不需办工商营业执照而需有关部门批准但未经批准纳税人"},
    {"1136", "异地非正常户"},
    {"1137", "境外注册中资控股居民企业"},
    {"1200", "扣缴义务人信息登记"},
    {"1210", "扣缴税款登记（已办证）"},
    {"1220", "扣缴税款登记（未办证）"},
    {"1300", "受托方信息登记"},
    {"1310", "受托方信息登记（已办证）"},
    {"1320", "受托方信息登记（未办证）"},
    {"1400", "自然人信息登记"},
    {"1410", "中国大陆公民（包括华侨）信息登记"},
    {"1420", "外籍人员信息登记"},
    {"1430", "香港、澳门和台湾同胞信息登记"},
    {"1500", "组织临时登记"},
    {"1600", "特定征收部门登记"},
    {"2000", "缴费登记"},
    {"2100", "社会保险费信息登记"},
    {"2110", "单位社会保险费信息登记"},
    {"2120", "灵活就业人员社会保险费信息登记"},
    {"2200", "文化事业建设费缴费信息登记"},
    {"1140", "外埠纳税人经营地报验登记"},
};

constexpr CodeName kJfrlx[] = {
    {"3", "用人单位"}, {"4", "承建单位"}, {"5", "城乡居民虚拟户"}, {"C", "平台企业"}, {"8", "城乡居民集体补助户"},
};

}  // namespace

std::span<const CodeName> NsrztTable() { return kNsrzt; }
std::span<const CodeName> KzztdjlxTable() { return kKzztdjlx; }
std::span<const CodeName> JfrlxTable() { return kJfrlx; }

std::string CurrentAppCode() {
  std::string appCode;
  common::GetIPlatformManager()->GetAppCode(appCode);
  return appCode;
}

std::string CurrentAreaCode() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  return area;
}

// Compares the whole code, so an empty application code counts as the collecting edition.
bool IsEmployerEdition() { return CurrentAppCode() == kEmployerAppCode; }

}  // namespace carravel
