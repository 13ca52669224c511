#pragma once
// One routine per code table of the host's dictionary service. Each fetches the service through its
// accessor and hands back the table the service gives, null when it has none. Nothing is kept here.

#include "host/dictionary_intf.h"
#include "rtl/com_ptr.h"

namespace common {

using DictTable = rtl::ComPtr<host::IDictTable>;

void GetDictSwjg(DictTable& table);
void GetDictSbjbjg(DictTable& table);
void GetDictZjlx(DictTable& table);
void GetDictGjdq(DictTable& table);
void GetDictHjlx(DictTable& table);
void GetDictDjzclx(DictTable& table);
void GetDictSshy(DictTable& table);
void GetDictZsxm(DictTable& table);
void GetDictXzlxBySylx(DictTable& table);
void GetDictSbqxRules(DictTable& table);
void GetDictYhhb(DictTable& table);
void GetDictRytslbGz(DictTable& table);
void GetDictJhsxGz(DictTable& table);
void GetDictTzyy(DictTable& table);
void GetDictRysfGz(DictTable& table);
void GetDictGj(DictTable& table);
void GetDictXzqh(DictTable& table);
void GetDictXzlx(DictTable& table);
void GetDictSbsxdzGz(DictTable& table);
void GetDictAreaItems(DictTable& table);
void GetDictPairItems(DictTable& table);
void GetDictGrzt(DictTable& table);
void GetDictYgxsGz(DictTable& table);
void GetDictCbsfGz(DictTable& table);
void GetDictMz(DictTable& table);
void GetDictCxyy(DictTable& table);
void GetDictSlr(DictTable& table);
void GetDictSbfsylx(DictTable& table);
void GetDictSbjbjgYwxtDz(DictTable& table);
void GetDictCodeTree(DictTable& table);
void GetDictSbjbjgLb(DictTable& table);
void GetDictYhzhxzGz(DictTable& table);
void GetDictRszjlxGz(DictTable& table);

}  // namespace common
