#pragma once
// What each agreement operation is on the two back ends: its core operation kind and message, its
// collection-subsystem task and schema, and the words its error texts start with.

#include <string>

namespace carravel {

struct SfxyOperation {
  std::string name;            // "GetSfxyLb"; the implementations are name + "_hxzg" and name + "_zszxt"
  const char* czlx;            // the core operation kind
  const char* messageType;     // the message type on both back ends
  const char* hxzgSchema;      // the core schema file
  const char* zszxtTask;       // the collection subsystem's task
  const char* zszxtSchema;     // its schema file of the agreement message ("" without one)
  const char* hxzgException;   // core: error text of an exception
  const char* zszxtTransport;  // collection subsystem: before the transport's error text
  const char* zszxtException;  // collection subsystem: error text of an exception
  const char* zszxtReply;      // collection subsystem: error text of an unreadable reply ("" none of its own)
};

namespace sfxy_operations {
extern const SfxyOperation kList;
extern const SfxyOperation kProduce;
extern const SfxyOperation kSave;
extern const SfxyOperation kUpdate;
extern const SfxyOperation kCheck;
extern const SfxyOperation kRevoke;
extern const SfxyOperation kDelete;
}  // namespace sfxy_operations

}  // namespace carravel
