#pragma once
// The person blocks of the declaration details' rows-to-columns mode, which the grid and the workbook lay
// out alike: the identity columns first, the declaration columns last, and the detail-grid columns whose
// texts those columns show, in the block's order.

#include "velquor/query/sbmx/sbmx_cell_texts.h"

namespace velquor {

inline constexpr int kHzlIdentityColumns = 6;
inline constexpr int kHzlDeclarationColumns = 8;
inline constexpr int kHzlIdentityTexts[] = {kSbmxColXm, kSbmxColZjlx, kSbmxColZjhm, kSbmxColGroup};
inline constexpr int kHzlDeclarationTexts[kHzlDeclarationColumns] = {kSbmxColGrsbbm, kSbmxColSsqq,  kSbmxColSsqz,
                                                                     kSbmxColSjly,   kSbmxColJhsx,  kSbmxColSwjg,
                                                                     kSbmxColSbjbjg, kSbmxColDwsbbm};

}  // namespace velquor
