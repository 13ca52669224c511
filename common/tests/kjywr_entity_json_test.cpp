/*
 * Checks the conversion of a TKjywrEntity to a JSON object and back. Writing is compared as dumped
 * text, which fixes member names, order and value types at once; reading is compared as whole
 * records, so a field that is mixed up or left over shows. FilledEntity supplies a record whose
 * values all differ from the defaults, for both directions.
 */
#include "common/kjywr_entity_json.h"
#include "rtl/json_parse.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Every text field holds its member name in lower case and "-值"; listed company.
TKjywrEntity FilledEntity() {
  // Each text differs from the others, so two swapped fields can't cancel out. A field added to
  // the record needs a line here and in the expected texts.
  TKjywrEntity e;
  e.DJXH = "djxh-值";
  e.KJYWRBM = "kjywrbm-值";
  e.KJYWRMC = "kjywrmc-值";
  e.ZGSWJG = "zgswjg-值";
  e.ZGSWJGMC = "zgswjgmc-值";
  e.ZGSWSKFJDM = "zgswskfjdm-值";
  e.ZGSWSKFJMC = "zgswskfjmc-值";
  e.LXDZ = "lxdz-值";
  e.LXDH = "lxdh-值";
  e.YZBM = "yzbm-值";
  e.DZXX = "dzxx-值";
  e.CWFZR = "cwfzr-值";
  e.FRDB = "frdb-值";
  e.HYDM = "hydm-值";
  e.HYMC = "hymc-值";
  e.DJZCLX = "djzclx-值";
  e.DJZCLXMC = "djzclxmc-值";
  e.BSRXM = "bsrxm-值";
  e.SFSSGS = 1;
  e.XZQHDM = "xzqhdm-值";
  e.LXR = "lxr-值";
  e.DJRQ = "djrq-值";
  e.BZ = "bz-值";
  e.KZZTDJLXDM = "kzztdjlxdm-值";
  e.KZZTDJLXMC = "kzztdjlxmc-值";
  e.NSRZTDM = "nsrztdm-值";
  e.NSRZTMC = "nsrztmc-值";
  e.GLQR = "glqr-值";
  e.FDDBRYDDH = "fddbryddh-值";
  e.CWFZRYDDH = "cwfzryddh-值";
  e.shxydm = "shxydm-值";
  e.JFRLX = "jfrlx-值";
  e.SCJYDZ = "scjydz-值";
  e.JYFW = "jyfw-值";
  return e;
}

// The expected texts were written by python's json.dumps(sort_keys=True, separators=(',', ':'),
// ensure_ascii=False) from the 34 member names.
TEST(KjywrEntityJsonTest, AnEmptyRecordWritesAllMembersAscendingWithEmptyStringsAndZero) {
  // The JSON library keeps object members sorted by byte value, so the order of assignment doesn't
  // matter and the lower-case shxydm comes after all upper-case names.
  EXPECT_EQ(KjywrEntityToJson(TKjywrEntity{}).dump(),
            R"({"BSRXM":"","BZ":"","CWFZR":"","CWFZRYDDH":"","DJRQ":"","DJXH":"","DJZCLX":"","DJZCLXMC":"",)"
            R"("DZXX":"","FDDBRYDDH":"","FRDB":"","GLQR":"","HYDM":"","HYMC":"","JFRLX":"","JYFW":"",)"
            R"("KJYWRBM":"","KJYWRMC":"","KZZTDJLXDM":"","KZZTDJLXMC":"","LXDH":"","LXDZ":"","LXR":"",)"
            R"("NSRZTDM":"","NSRZTMC":"","SCJYDZ":"","SFSSGS":0,"XZQHDM":"","YZBM":"","ZGSWJG":"",)"
            R"("ZGSWJGMC":"","ZGSWSKFJDM":"","ZGSWSKFJMC":"","shxydm":""})");
}

TEST(KjywrEntityJsonTest, AFilledRecordPutsEachFieldUnderItsOwnName) {
  nlohmann::json object = KjywrEntityToJson(FilledEntity());
  EXPECT_EQ(object.dump(),
            R"({"BSRXM":"bsrxm-值","BZ":"bz-值","CWFZR":"cwfzr-值","CWFZRYDDH":"cwfzryddh-值",)"
            R"("DJRQ":"djrq-值","DJXH":"djxh-值","DJZCLX":"djzclx-值","DJZCLXMC":"djzclxmc-值",)"
            R"("DZXX":"dzxx-值","FDDBRYDDH":"fddbryddh-值","FRDB":"frdb-值","GLQR":"glqr-值",)"
            R"("HYDM":"hydm-值","HYMC":"hymc-值","JFRLX":"jfrlx-值","JYFW":"jyfw-值",)"
            R"("KJYWRBM":"kjywrbm-值","KJYWRMC":"kjywrmc-值","KZZTDJLXDM":"kzztdjlxdm-值",)"
            R"("KZZTDJLXMC":"kzztdjlxmc-值","LXDH":"lxdh-值","LXDZ":"lxdz-值","LXR":"lxr-值",)"
            R"("NSRZTDM":"nsrztdm-值","NSRZTMC":"nsrztmc-值","SCJYDZ":"scjydz-值","SFSSGS":1,)"
            R"("XZQHDM":"xzqhdm-值","YZBM":"yzbm-值","ZGSWJG":"zgswjg-值","ZGSWJGMC":"zgswjgmc-值",)"
            R"("ZGSWSKFJDM":"zgswskfjdm-值","ZGSWSKFJMC":"zgswskfjmc-值","shxydm":"shxydm-值"})");
  // The flag has to be a number, not true or "1".
  EXPECT_TRUE(object["SFSSGS"].is_number_integer());
}

TEST(KjywrEntityJsonTest, ReadingBackGivesTheSameRecord) {
  TKjywrEntity read;
  // Starts from an empty record, so each value compared must have come through the JSON.
  JsonToKjywrEntity(read, KjywrEntityToJson(FilledEntity()));
  EXPECT_EQ(read, FilledEntity());
  // A listed-company flag read as 1 is written again as the number 1.
  TKjywrEntity listed;
  JsonToKjywrEntity(listed, rtl::ParseJson(R"({"SFSSGS":1})"));
  EXPECT_EQ(KjywrEntityToJson(listed)["SFSSGS"], nlohmann::json(1));
}

TEST(KjywrEntityJsonTest, ReadingTakesExactNamesAndEmptiesWhatIsMissing) {
  // Begins with a filled record so that emptied fields can be told from fields never touched.
  TKjywrEntity entity = FilledEntity();
  // Only DJXH and JFRLX are taken. The names djxh and SHXYDM differ in case from the real members,
  // KJYWRMC is a number where text is wanted, and SFSSGS is text where a number is wanted, so
  // those fields end at their defaults.
  JsonToKjywrEntity(entity, rtl::ParseJson(
                                R"({"djxh":"a","DJXH":"b","SHXYDM":"c","KJYWRMC":12,"SFSSGS":"1","JFRLX":"34C"})"));
  TKjywrEntity expected;
  expected.DJXH = "b";
  expected.JFRLX = "34C";
  EXPECT_EQ(entity, expected);

  // No object: nothing is touched.
  for (const char* text : {"null", "[]", R"("DJXH")"}) {
    // A fresh filled record for each text, so that one case can't hide a change made by another.
    TKjywrEntity untouched = FilledEntity();
    JsonToKjywrEntity(untouched, rtl::ParseJson(text));
    EXPECT_EQ(untouched, FilledEntity()) << text;
  }
}

}  // namespace
}  // namespace common
