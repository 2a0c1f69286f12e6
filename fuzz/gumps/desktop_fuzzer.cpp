// A window-layout file as a crash or another program may have left it: whatever is
// read must write back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gumps/desktop_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto desktop = kv::gumps::ParseDesktop({data, size});
  if (!desktop) return 0;
  const std::string written = kv::gumps::SerializeDesktop(*desktop);
  const auto again =
      kv::gumps::ParseDesktop({reinterpret_cast<const uint8_t*>(written.data()), written.size()});
  if (!again || *again != *desktop) std::abort();
  return 0;
}
