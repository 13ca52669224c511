#pragma once
// The 11 columns of the declaration persons list: captions, widths, alignment, and the texts a person row
// shows, with the row number zero-padded to the digits of the record count.

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/dictionary_tables.h"

namespace velquor {

inline constexpr int kRyxxColumnCount = 11;
inline constexpr char kRyxxWidthSection[] = "hdsbryxx";
// The reduction and due columns, shown only for items of data source "01".
inline constexpr int kRyxxColJmfe = 8;
inline constexpr int kRyxxColYbtfe = 9;

struct RyxxColumn {
  const char* caption;
  int width;
  bool right;
};

const std::array<RyxxColumn, kRyxxColumnCount>& RyxxColumns();

// The number written with at least as many digits as the count has (3 of 150 gives "003").
std::string ZeroPadded(int64_t number, int64_t count);

class RyxxRowTexts {
public:
  RyxxRowTexts();
  // position: the row's number from 1; count: the record count the numbers are padded to.
  std::array<std::string, kRyxxColumnCount> Texts(const nlohmann::json& row, int64_t position, int64_t count) const;

private:
  common::DictTable documentTypes_;
};

}  // namespace velquor
