#pragma once
// The answer of the tripartite agreement check, made from the post it answers: the agreement the client
// sends must be one the bank can check.

#include <string>

#include "gateway/gateway_script.h"

namespace gateway {

// The body member's Base64 text is the agreement message (XML) whose <ZSsfxyVO> carries the agreement. One
// with its registration uuid, number, bank kind, account and account name gets the scripted answer; a
// post without the message, or an agreement lacking one of them, gets "ERROR" with the code "400" and a
// message naming what is missing.
AnswerMaker AgreementCheckAnswer(std::string member);

}  // namespace gateway
