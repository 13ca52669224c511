#pragma once
// The addition of 陈晨 as the dialog stages it from the test scenarios: the chosen person's registration,
// the card's facts, a household division picked, three insurance rows with the first wage copied and the
// third one typed.

namespace velquor::testing {

inline constexpr const char* kStagedAdditionOfChen = R"({
  "czlx": 1, "jbxxCzlx": 1, "zgdjxh": "", "xm": "陈晨", "zjlxDm": "201", "zjhm": "440301199003070035",
  "sjgghdqDm": "156", "swjgDm": "14403050000", "xb": "1", "csrq": "1990-03-07", "mz": "01", "hjxzDm": "10",
  "cbdxzqhDm": "440305", "hjszdxzqhDm": "440304", "hjdz": "深圳市福田区福中路3号", "czdz": "深圳市南山区科技园1号",
  "yzbm": "518000", "yddh": "13700137000", "lxdh": "", "email": "", "rysfDm": "1", "grztDm": "1", "ygxsDm": "N",
  "xzList": [
    {"xzlxDm": "110", "sbjbjgDm": "440305000", "cbsfDm": "101", "dwbh": "44030012345", "bccbrq": "", "sccbrq": "",
     "ksjfyf": "2026-12", "tzjfyf": "", "jfgz": 12000.0, "czlx": 1, "grjfxzId": "null", "bcbz": "Y", "sfkdj": "Y",
     "ksjfrq": "20261201", "cbsf": "", "cbrytslbList": [{"cbsf": "101"}]},
    {"xzlxDm": "210", "sbjbjgDm": "440305000", "cbsfDm": "101", "dwbh": "44030012345", "bccbrq": "", "sccbrq": "",
     "ksjfyf": "2026-12", "tzjfyf": "", "jfgz": 12000.0, "czlx": 1, "grjfxzId": "", "bcbz": "N", "sfkdj": "Y",
     "ksjfrq": "20261201", "cbsf": "", "cbrytslbList": [{"cbsf": "101"}]},
    {"xzlxDm": "310", "sbjbjgDm": "440300100", "cbsfDm": "101", "dwbh": "DW009", "bccbrq": "", "sccbrq": "",
     "ksjfyf": "2026-12", "tzjfyf": "", "jfgz": 9000.5, "czlx": 1, "grjfxzId": "", "bcbz": "N", "sfkdj": "Y",
     "ksjfrq": "20261201", "cbsf": "", "cbrytslbList": [{"cbsf": "101"}]}]})";

}  // namespace velquor::testing
