#pragma once
// Category logging to stderr for what the player never sees: the network trace,
// data-file problems, socket reasons. Off unless a category is switched on.
#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace kv::log {

enum class Category { Net, Trace, Data, App, Audio, Count };

inline std::atomic<unsigned>& EnabledMask() {
  static std::atomic<unsigned> mask{0};
  return mask;
}
inline void Enable(Category c, bool on = true) {
  unsigned bit = 1u << unsigned(c);
  if (on)
    EnabledMask() |= bit;
  else
    EnabledMask() &= ~bit;
}
inline bool Enabled(Category c) { return (EnabledMask() & (1u << unsigned(c))) != 0; }

inline const char* Name(Category c) {
  static const char* const kNames[] = {"net", "trace", "data", "app", "audio"};
  return kNames[unsigned(c)];
}

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
inline void
Write(Category c, const char* format, ...) {
  if (!Enabled(c)) return;
  std::fprintf(stderr, "[%s] ", Name(c));
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

}  // namespace kv::log
