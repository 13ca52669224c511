#pragma once
// The members of the hash family that OpenSSL computes (every id but MD2).

#include <memory>

#include "carravel/transport/hash.h"

namespace carravel {

std::unique_ptr<THash> MakeOpenSslHash(const THashClass& hashClass);

}  // namespace carravel
