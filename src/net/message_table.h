#pragma once
// The length and name of every message id, in both directions. Ids above kLastMessageId
// have no entry: a stream that carries one cannot be framed.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kv::net {

inline constexpr uint8_t kLastMessageId = 0xB9;
inline constexpr size_t kMessageIdCount = size_t(kLastMessageId) + 1;  // 186
// A variable message carries its total length as a big-endian u16 in bytes 1-2.
inline constexpr size_t kVariableHeaderSize = 3;

enum class Direction { ClientToServer, ServerToClient };

bool IsKnownMessage(uint8_t id);
bool IsVariableMessage(uint8_t id);
// The total length of a fixed message, including the id; nullopt for variable or unknown ids.
std::optional<size_t> FixedMessageLength(uint8_t id);
// A short name for the trace; "unknown" when the id has none in that direction.
const char* MessageName(uint8_t id, Direction direction);

}  // namespace kv::net
