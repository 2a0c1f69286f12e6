#pragma once
// Requests the client sends while playing: the keep-alive, commands, help, combat, status,
// death, names and tips.
// Each builder writes one message into `out` and returns it ready to send, or an empty
// span when `out` is too small. Numbers are big-endian; fixed-width texts are cut to fit
// and NUL-padded.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/bytes.h"

namespace kv::net {

// 0x73
Bytes BuildKeepAlive(MutableBytes out, uint8_t sequence = 0);
// 0x12
Bytes BuildCommand(MutableBytes out, uint8_t type, std::string_view text);
// 0x9B
Bytes BuildHelpRequest(MutableBytes out, uint8_t value, std::string_view text);
// 0x05
Bytes BuildAttackRequest(MutableBytes out, uint32_t serial);
// 0x98
Bytes BuildNameRequest(MutableBytes out, uint32_t serial);
// 0x34
Bytes BuildStatusRequest(MutableBytes out, uint8_t requestType, uint32_t serial);
// 0x72
Bytes BuildWarMode(MutableBytes out, uint8_t warMode, const std::array<uint8_t, 3>& rest = {});
// 0x2C
Bytes BuildDeathChoice(MutableBytes out, uint8_t choice);
// 0x75
Bytes BuildRename(MutableBytes out, uint32_t serial, std::string_view name);
// 0xB6
Bytes BuildHelpTipRequest(MutableBytes out, uint32_t serial, uint8_t value,
                          const std::array<uint8_t, 3>& rest = {});
// 0xA7
Bytes BuildTipRequest(MutableBytes out, uint16_t tip, uint8_t flag);
// 0xB8: mode 0 (a request) and the mobile whose profile is wanted.
Bytes BuildProfileRequest(MutableBytes out, uint32_t serial);

}  // namespace kv::net
