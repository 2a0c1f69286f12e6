#pragma once
// Loops over every pixel of a picture decide nothing a fuzzer could learn from, yet in the
// sanitizer build tracing each of their comparisons costs more than the rest of a window's
// work; their coverage is left out, and the memory checks stay on.
#if defined(__clang__)
#define KV_PIXEL_LOOP __attribute__((no_sanitize("coverage")))
#else
#define KV_PIXEL_LOOP
#endif
