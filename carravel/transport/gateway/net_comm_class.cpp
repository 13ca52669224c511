// The communication object as the catalogue makes it: with a TIdHttpObj of its own.

#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/gateway/net_comm_obj.h"

namespace carravel {

namespace {

rtl::ComPtr<common::IHttpClient> NewIdHttpObj() {
  return rtl::ComPtr<common::IHttpClient>(static_cast<common::IHttpClient*>(new TIdHttpObj()));
}

}  // namespace

const host::ServiceClassRef kNetCommObjClass =
    host::MakeServiceClass<TNetCommObj, common::INetCommIntf>("TNetCommObj");

TNetCommObj::TNetCommObj() : TNetCommObj(NewIdHttpObj(), nullptr) {}

void TNetCommObj::NewHttpClient(rtl::ComPtr<common::IHttpClient>& client) { client = NewIdHttpObj(); }

}  // namespace carravel
