#pragma once
// The demo scenario's company as the end-to-end tests meet it, and how they read a post's JSON body.

#include <nlohmann/json.hpp>

#include "gateway/gateway_protocol.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"

namespace m7test::demo {

inline constexpr char kScenario[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
inline constexpr char kDjxh[] = "10114403000046211548";
inline constexpr char kNsrsbh[] = "91440300MA5FXK7Q2B";
inline constexpr char kNsrmc[] = "深圳市南山区云帆科技有限公司";
// The scenario's natural person.
inline constexpr char kPersonName[] = "林志远";
inline constexpr char kPersonIdNumber[] = "440305198807154512";
inline constexpr char kPersonDjxh[] = "20014403000000456";

// A post's body handed over in GBK, as JSON; throws on a body that is not JSON.
inline nlohmann::json GbkBody(const gateway::ReceivedPost& post) {
  return rtl::ParseJson(rtl::GbkToUtf8(post.plainBody));
}

// A post's JSON body handed over in UTF-8 or GBK; discarded (not thrown) when it is neither.
inline nlohmann::json Body(const gateway::ReceivedPost& post) {
  const nlohmann::json utf8 = rtl::ParseJsonOrDiscarded(post.plainBody);
  return utf8.is_discarded() ? rtl::ParseJsonOrDiscarded(rtl::GbkToUtf8(post.plainBody)) : utf8;
}

}  // namespace m7test::demo
