/*
 * Composes the exception messages that carry a number, pairing Windows socket error numbers with
 * fixed texts.
 */
#include "brannoch/http/id_exceptions.h"

#include "rtl/outside_data.h"

namespace brannoch {

std::string SocketErrorText(int lastError) {
  switch (lastError) {
    case 10051: return "Network is unreachable.";
    case 10053: return "Software caused connection abort.";
    case 10054: return "Connection reset by peer.";
    case 10060: return "Connection timed out.";
    case 10061: return "Connection refused.";
    case 10064: return "Host is down.";
    case 10065: return "No route to host.";
    case 11001: return "Host not found.";
    // The constructor below puts the number in front, so an unlisted one can still be told: 10050
    // gives "Socket Error # 10050" and then this text.
    default: return "Unknown socket error.";
  }
}

EIdSocketError::EIdSocketError(int lastError)
    : EIdException("Socket Error # " + std::to_string(lastError) + "\r\n" + SocketErrorText(lastError)),
      lastError_(lastError) {}

EIdBodyTooLarge::EIdBodyTooLarge()
    : EIdException("Response body larger than " + std::to_string(rtl::kMaxOutsideBytes) + " bytes.") {}

}  // namespace brannoch
