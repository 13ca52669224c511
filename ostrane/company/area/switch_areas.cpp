/*
 * Answers questions about the switchable areas from one constant table. The full list, the name
 * lookup and the offered list all walk that table, so its order is the order callers see. The
 * results point into static data and stay valid for the program's life.
 */
#include "ostrane/company/area/switch_areas.h"

namespace ostrane {

namespace {

// Codes are compared as whole strings, so "21" and "2102" are separate areas; each four-digit city
// follows its province.
constexpr TSwitchArea kAreas[] = {
    {"11", "北京市"},         {"12", "天津市"},         {"13", "河北省"},
    {"14", "山西省"},         {"15", "内蒙古自治区"},   {"21", "辽宁省"},
    {"2102", "辽宁省大连市"}, {"22", "吉林省"},         {"23", "黑龙江"},
    {"31", "上海市"},         {"32", "江苏省"},         {"33", "浙江省"},
    {"3302", "浙江省宁波市"}, {"34", "安徽省"},         {"35", "福建省"},
    {"3502", "福建省厦门市"}, {"36", "江西省"},         {"37", "山东省"},
    {"3702", "山东省青岛市"}, {"41", "河南省"},         {"42", "湖北省"},
    {"43", "湖南省"},         {"44", "广东省"},         {"4403", "广东省深圳市"},
    {"45", "广西壮族自治区"}, {"46", "海南省"},         {"50", "重庆市"},
    {"51", "四川省"},         {"52", "贵州省"},         {"53", "云南省"},
    {"54", "西藏自治区"},     {"61", "陕西省"},         {"62", "甘肃省"},
    {"63", "青海省"},         {"64", "宁夏回族自治区"}, {"65", "新疆维吾尔自治区"},
};

}  // namespace

std::span<const TSwitchArea> SwitchAreas() { return kAreas; }

std::string SwitchAreaName(const std::string& code) {
  for (const TSwitchArea& area : kAreas) {
    if (code == area.code) return area.name;
  }
  return "";
}

std::vector<TSwitchArea> OfferedAreas(const std::string& currentCode) {
  std::vector<TSwitchArea> offered;
  for (const TSwitchArea& area : kAreas) {
    if (currentCode != area.code) offered.push_back(area);
  }
  return offered;
}

}  // namespace ostrane
