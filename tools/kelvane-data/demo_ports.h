#pragma once
// Ports of the demo install: "login.cfg" points the client at the login port, and the
// demo server listens on both and hands out the game port in its server list.
#include <cstdint>

namespace kv::demo {

inline constexpr uint16_t kLoginPort = 7775;
inline constexpr uint16_t kGamePort = 7776;
inline constexpr const char* kServerAddress = "127.0.0.1";
inline constexpr const char* kAccount = "demo";
inline constexpr const char* kPassword = "demo";

}  // namespace kv::demo
