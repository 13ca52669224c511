#pragma once
// The class name of the tripartite-agreement service, as its log tags and published properties give it.

namespace carravel {

inline constexpr char kSfxyServiceClassName[] = "TSfxyServiceImpl";

}  // namespace carravel
