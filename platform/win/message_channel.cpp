/*
 * Carries whole messages over a packet socket by splitting them into flagged fragments and joining
 * them again on arrival. Sending writes straight from the caller's memory under its own lock. Each
 * receiving or peeking call first drains the socket without blocking into a queue of complete
 * messages, then serves itself from the front of that queue. The front message and the offset
 * already read from it are shared by the reading calls, so all of them work under the receive
 * lock.
 */
#include "win/message_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "win/last_error.h"
#include "win/posix_error.h"

namespace win {

namespace {

constexpr size_t kSmallFragment = 32 * 1024;  // well below the smallest default socket buffer
// Where the system lets the socket buffer grow, a large message passes in fewer, larger fragments, with
// several of them in flight at once. The receiver always has room for this size.
constexpr size_t kLargeFragment = 128 * 1024;
constexpr int kWantedSendBuffer = 1 << 20;
constexpr unsigned char kLastFragment = 0;
constexpr unsigned char kMoreFragments = 1;
// The first of several fragments: its first 8 bytes are the whole message's size, so that the receiver
// makes room once instead of growing the message fragment by fragment.
constexpr unsigned char kFirstOfMany = 2;
constexpr size_t kSizeField = sizeof(uint64_t);
constexpr uint64_t kLargestHint = uint64_t{1} << 30;  // a hint only: never more room than this at once

size_t FragmentSizeFor(int fd) {
  int wanted = kWantedSendBuffer;
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &wanted, sizeof wanted);  // capped by the system's maximum
  int granted = 0;
  socklen_t length = sizeof granted;
  if (getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &granted, &length) != 0) {
    return kSmallFragment;
  }
  // Large fragments need room for four of them, 524288 bytes; a granted 425984 still gives small
  // ones.
  return static_cast<size_t>(granted) >= 4 * kLargeFragment ? kLargeFragment : kSmallFragment;
}

void CopyOut(char* to, const std::string& from, size_t offset, size_t count) {
  if (count > 0) {
    std::memcpy(to, from.data() + offset, count);
  }
}

}  // namespace

// The receive buffer has the large size whatever this end sends, since the peer picks its own
// fragment size and recvmsg cuts off what does not fit.
MessageChannel::MessageChannel(int fd) : fd_(fd), fragmentSize_(FragmentSizeFor(fd)), fragment_(kLargeFragment) {}

MessageChannel::~MessageChannel() { close(fd_); }

// Takes no lock, so it can reach a Send that is blocked while holding sendLock_.
void MessageChannel::Shutdown() { shutdown(fd_, SHUT_RDWR); }

DWORD MessageChannel::Send(const void* data, size_t size) {
  const std::string_view whole(static_cast<const char*>(data), size);
  return Send(std::span<const std::string_view>(&whole, 1));
}

DWORD MessageChannel::Send(std::span<const std::string_view> parts) {
  // Held for the whole message, because the receiver joins fragments in arrival order and could
  // not tell two senders' fragments apart.
  std::lock_guard lock(sendLock_);
  uint64_t total = 0;
  for (std::string_view part : parts) {
    total += part.size();
  }
  size_t left = total;
  size_t partIndex = 0;
  size_t partOffset = 0;
  bool first = true;
  std::vector<iovec> pieces;
  // Runs at least once, so an empty message still goes out as a lone flag byte. With 32768-byte
  // fragments, 70000 bytes travel as 32760 after the size field, then 32768, then 4472 marked as
  // the last.
  do {
    const bool sizeLeads = first && left > fragmentSize_;
    const size_t chunk = std::min(left, fragmentSize_ - (sizeLeads ? kSizeField : 0));
    unsigned char flag = sizeLeads ? kFirstOfMany : chunk < left ? kMoreFragments : kLastFragment;
    pieces.assign({{&flag, 1}, {&total, sizeLeads ? kSizeField : 0}});
    // The fragment's bytes, taken from as many parts as they span.
    for (size_t wanted = chunk; wanted > 0; ++partIndex, partOffset = 0) {
      const std::string_view part = parts[partIndex];
      const size_t count = std::min(wanted, part.size() - partOffset);
      pieces.push_back({const_cast<char*>(part.data() + partOffset), count});
      wanted -= count;
      // Leaves partIndex on this part, so the next fragment resumes at partOffset; the loop's own
      // step would skip the rest of the part.
      if (wanted == 0) {
        partOffset += count;
        break;
      }
    }
    msghdr message{};
    message.msg_iov = pieces.data();
    message.msg_iovlen = pieces.size();
    first = false;
    ssize_t sent;
    do {
      sent = sendmsg(fd_, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
      return errno == ENOTCONN ? ERROR_NO_DATA : ErrorFromErrno(errno);
    }
    left -= chunk;
  } while (left > 0);
  return ERROR_SUCCESS;
}

// Reads one packet per turn until the socket is empty or ended. A message whose last fragment has
// not come stays in partial_ and is not visible to readers.
void MessageChannel::PullArrived() {
  while (!ended_) {
    iovec parts[2] = {{nullptr, 1}, {fragment_.data(), fragment_.size()}};
    unsigned char flag = kLastFragment;
    parts[0].iov_base = &flag;
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    ssize_t got = recvmsg(fd_, &message, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    }
    if (got <= 0) {
      ended_ = true;  // orderly end, or the connection failed
      return;
    }
    const char* bytes = fragment_.data();
    // The flag byte is part of what recvmsg counted; an empty message leaves 0 here, which keeps
    // it apart from the end of the stream.
    size_t count = static_cast<size_t>(got) - 1;
    if (flag == kFirstOfMany && count >= kSizeField) {
      uint64_t total = 0;
      std::memcpy(&total, bytes, kSizeField);
      partial_.reserve(static_cast<size_t>(std::min<uint64_t>(total, kLargestHint)));
      bytes += kSizeField;
      count -= kSizeField;
    }
    partial_.append(bytes, count);
    if (flag == kLastFragment) {
      messages_.push_back(std::move(partial_));
      // A moved-from string has unspecified contents, so it is emptied before the next message is
      // appended.
      partial_.clear();
    }
  }
}

// Crosses message boundaries: waiting messages of 3 and 5 bytes fill a 6-byte buffer with 3 + 3
// and leave frontOffset_ at 3. Empty messages are dropped on the way.
size_t MessageChannel::TakeBytes(char* buffer, size_t size) {
  size_t copied = 0;
  while (copied < size && !messages_.empty()) {
    const std::string& front = messages_.front();
    size_t count = std::min(size - copied, front.size() - frontOffset_);
    CopyOut(buffer + copied, front, frontOffset_, count);
    copied += count;
    frontOffset_ += count;
    if (frontOffset_ == front.size()) {
      messages_.pop_front();
      frontOffset_ = 0;
    }
  }
  return copied;
}

// Needs a waiting message. A 10-byte message read with a 4-byte buffer gives 4 and 4 bytes with
// ERROR_MORE_DATA, then 2 with ERROR_SUCCESS.
DWORD MessageChannel::TakeMessage(char* buffer, size_t size, size_t* received) {
  const std::string& front = messages_.front();
  size_t left = front.size() - frontOffset_;
  size_t count = std::min(size, left);
  CopyOut(buffer, front, frontOffset_, count);
  *received = count;
  if (count < left) {
    frontOffset_ += count;
    return ERROR_MORE_DATA;
  }
  messages_.pop_front();
  frontOffset_ = 0;
  return ERROR_SUCCESS;
}

template <class Take>
DWORD MessageChannel::WaitForMessage(Take take) {
  for (;;) {
    {
      std::lock_guard lock(receiveLock_);
      PullArrived();
      if (!messages_.empty()) {
        return take();
      }
      // Checked after the queue, so messages that arrived before the end are still delivered.
      if (ended_) {
        return ERROR_BROKEN_PIPE;
      }
    }
    // Wait outside the lock so that peeking and other readers go on.
    pollfd ready{fd_, POLLIN, 0};
    // The result is not needed: after a signal, an error or another reader taking the message, the
    // loop just looks again.
    poll(&ready, 1, -1);
  }
}

DWORD MessageChannel::Receive(void* buffer, size_t size, ReadMode mode, size_t* received) {
  *received = 0;
  return WaitForMessage([&] {
    if (mode == ReadMode::Message) {
      return TakeMessage(static_cast<char*>(buffer), size, received);
    }
    *received = TakeBytes(static_cast<char*>(buffer), size);
    return DWORD{ERROR_SUCCESS};
  });
}

DWORD MessageChannel::ReceiveMessage(std::string* message) {
  return WaitForMessage([&] {
    std::string& front = messages_.front();
    // Only an untouched message can be moved out whole; otherwise the part already read must be
    // left behind.
    if (frontOffset_ == 0) {
      *message = std::move(front);
    } else {
      message->assign(front, frontOffset_);
    }
    messages_.pop_front();
    frontOffset_ = 0;
    return DWORD{ERROR_SUCCESS};
  });
}

DWORD MessageChannel::Peek(void* buffer, size_t size, Peeked* peeked) {
  std::lock_guard lock(receiveLock_);
  PullArrived();
  *peeked = {};
  if (messages_.empty()) {
    return ended_ ? ERROR_BROKEN_PIPE : ERROR_SUCCESS;
  }
  for (const std::string& message : messages_) {
    peeked->available += message.size();
  }
  // Only the front message can be partly read. With messages of 10 and 5 bytes, 4 already read and
  // a 4-byte buffer, available is 11, copied 4 and leftInMessage 2.
  peeked->available -= frontOffset_;
  size_t left = messages_.front().size() - frontOffset_;
  peeked->copied = buffer ? std::min(size, left) : 0;
  CopyOut(static_cast<char*>(buffer), messages_.front(), frontOffset_, peeked->copied);
  peeked->leftInMessage = left - peeked->copied;
  return ERROR_SUCCESS;
}

}  // namespace win
