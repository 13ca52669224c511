// The consultation link shows with a configured address, except in area "51".

#include <gtest/gtest.h>

#include "ostrane/company/merge/online_consultation.h"

namespace ostrane {
namespace {

TEST(OnlineConsultationTest, OfferedWithAnAddressOutsideArea51) {
  EXPECT_FALSE(ConsultationOffered("", "4401"));
  EXPECT_TRUE(ConsultationOffered("https://zxzx.example/", "4401"));
  EXPECT_FALSE(ConsultationOffered("https://zxzx.example/", "51"));
  EXPECT_TRUE(ConsultationOffered("https://zxzx.example/", "5101"));
}

}  // namespace
}  // namespace ostrane
