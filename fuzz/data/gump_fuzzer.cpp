// Gump art: the first four bytes are the index `extra` (the size), the rest the record.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/gump_art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t extra = int32_t(kv::LoadLE32(data));
  auto gump = kv::data::GumpArt::Parse(kv::Bytes(data + 4, size - 4), extra);
  if (!gump) return 0;
  std::vector<uint16_t> row(static_cast<size_t>(gump->width()));
  for (int y = 0; y < gump->height(); ++y) gump->ExpandRow(y, row.data());
  return 0;
}
