#pragma once
// The window messages between the two editions' company managers, each in its own process.

#include "win/types.h"

namespace ostrane {

// Embedded side to hosting side: WParam the embedded manager's window, LParam its application window;
// answered with the hosting process id.
inline constexpr win::UINT kMergeEmbedMessage = 9446;
// Embedded side to hosting side: the embedded side takes over; answered with kTakeOverAnswer, after which
// the hosting side ends itself by posting the message to itself with kEndNow in both parameters.
inline constexpr win::UINT kMergeTakeOverMessage = 9447;
// Either side to the other: the receiver prepares to close; answered with kCloseAnswer.
inline constexpr win::UINT kMergeCloseMessage = 9448;
// Hosting side to embedded side, both parameters the hosting manager's window: the embedded side answers
// with its first company as copy-data.
inline constexpr win::UINT kMergeCompanyMessage = 9456;

inline constexpr win::WPARAM kEndNow = 1111;
inline constexpr win::LRESULT kTakeOverAnswer = 88;
inline constexpr win::LRESULT kCloseAnswer = 100;

}  // namespace ostrane
