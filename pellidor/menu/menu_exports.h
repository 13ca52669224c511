#pragma once
// The host's menu entries into Pellidor. Each export takes (handle, mode, argv), all pointer-sized: the
// view centre's handle, the mode the host shows the module form in, and argv, a pointer to a pointer to
// the host's zero-terminated parameter text ("funccode=M7300-01-04-01-00;...").
//
// The parameter buffer: the caller's buffer holds its text, its closing NUL and at least
// kParamBufferReserve more bytes. A menu export appends ";VIEW_ID=MIREX" (ShowFrmView first
// ";funccode=M7300-01-01-01-00;") in place, and never writes past the text's length + kParamBufferReserve.
// A null argv or a null buffer answers false and writes nothing.
//
// launchDKDJVisible and ZnnfVisible write "ChannelCanVisible=0" or "=1" into the buffer (at most
// kChannelAnswerSize bytes with the closing NUL); nothing for a null argv or buffer.

#include <cstddef>

namespace pellidor {

inline constexpr size_t kParamBufferReserve = 256;
inline constexpr size_t kChannelAnswerSize = 64;

}  // namespace pellidor
