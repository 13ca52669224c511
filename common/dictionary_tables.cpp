/*
 * Fetches code tables from the host's dictionary service through two private helpers. ByName asks
 * the service's general lookup for a table by its text key, while ByOperation calls a dedicated
 * service method chosen by member pointer. Each public routine is one line that picks the helper
 * and passes the caller's table reference through. No state links the routines, so they may be
 * called in any order.
 */
#include "common/dictionary_tables.h"

#include <string>

#include "common/service_accessors.h"

namespace common {
namespace {

// The key reaches the service as plain text, so a misspelt one still compiles and shows up only at
// run time.
void ByName(const char* key, DictTable& table) { GetIDictionaryService()->GetTable(key, table); }

using TableOperation = void (host::IDictionaryService::*)(DictTable&);
// The built-in ->* needs a raw pointer, hence Get(); the temporary smart pointer it comes from
// lives until the end of the statement, so it outlasts the call. Only methods that take a single
// DictTable& and return nothing fit the type, which the compiler checks.
void ByOperation(TableOperation operation, DictTable& table) {
  (GetIDictionaryService().Get()->*operation)(table);
}

}  // namespace

void GetDictSwjg(DictTable& table) { ByName("swjg", table); }
void GetDictSbjbjg(DictTable& table) { ByName("sbjbjg", table); }
void GetDictZjlx(DictTable& table) { ByName("zjlx", table); }
void GetDictGjdq(DictTable& table) { ByName("gjdq", table); }
void GetDictHjlx(DictTable& table) { ByName("hjlx", table); }
void GetDictDjzclx(DictTable& table) { ByName("djzclx", table); }
void GetDictSshy(DictTable& table) { ByName("sshy", table); }
void GetDictZsxm(DictTable& table) { ByOperation(&host::IDictionaryService::GetZsxm, table); }
void GetDictXzlxBySylx(DictTable& table) { ByOperation(&host::IDictionaryService::GetXzlxBySylx, table); }
void GetDictSbqxRules(DictTable& table) { ByOperation(&host::IDictionaryService::GetSbqxRules, table); }
void GetDictYhhb(DictTable& table) { ByOperation(&host::IDictionaryService::GetYhhb, table); }
void GetDictRytslbGz(DictTable& table) { ByName("rytslbGz", table); }
void GetDictJhsxGz(DictTable& table) { ByName("jhsxGz", table); }
void GetDictTzyy(DictTable& table) { ByOperation(&host::IDictionaryService::GetTzyy, table); }
void GetDictRysfGz(DictTable& table) { ByName("rysfGz", table); }
// Not interchangeable with GetDictGjdq: this one calls a dedicated method, that one looks up the
// key "gjdq".
void GetDictGj(DictTable& table) { ByOperation(&host::IDictionaryService::GetGj, table); }
void GetDictXzqh(DictTable& table) { ByOperation(&host::IDictionaryService::GetXzqh, table); }
void GetDictXzlx(DictTable& table) { ByOperation(&host::IDictionaryService::GetXzlx, table); }
void GetDictSbsxdzGz(DictTable& table) { ByName("sbsxdzGz", table); }
void GetDictAreaItems(DictTable& table) { ByOperation(&host::IDictionaryService::GetAreaItems, table); }
void GetDictPairItems(DictTable& table) { ByOperation(&host::IDictionaryService::GetPairItems, table); }
void GetDictGrzt(DictTable& table) { ByOperation(&host::IDictionaryService::GetGrzt, table); }
void GetDictYgxsGz(DictTable& table) { ByName("ygxsGz", table); }
void GetDictCbsfGz(DictTable& table) { ByName("cbsfGz", table); }
void GetDictMz(DictTable& table) { ByOperation(&host::IDictionaryService::GetMz, table); }
void GetDictCxyy(DictTable& table) { ByOperation(&host::IDictionaryService::GetCxyy, table); }
void GetDictSlr(DictTable& table) { ByOperation(&host::IDictionaryService::GetSlr, table); }
void GetDictSbfsylx(DictTable& table) { ByOperation(&host::IDictionaryService::GetSbfsylx, table); }
void GetDictSbjbjgYwxtDz(DictTable& table) { ByOperation(&host::IDictionaryService::GetSbjbjgYwxtDz, table); }
void GetDictCodeTree(DictTable& table) { ByOperation(&host::IDictionaryService::GetCodeTree, table); }
void GetDictSbjbjgLb(DictTable& table) { ByOperation(&host::IDictionaryService::GetSbjbjgLb, table); }
void GetDictYhzhxzGz(DictTable& table) { ByName("yhzhxzGz", table); }
void GetDictRszjlxGz(DictTable& table) { ByName("rszjlxGz", table); }

}  // namespace common
