#pragma once
// What each indexed format can tell about one of its entries on its own: whether the
// bytes decode as the readers will decode them. Used by the install check.
#include <cstdint>
#include <string>

#include "common/bytes.h"
#include "data/data_files_table.h"

namespace kv::data {

// What is wrong with entry `entry` of `dataFile` (the bytes its index names, `extra`
// its index value); empty when the entry decodes or the format has nothing to check.
std::string EntryFault(FileId dataFile, uint32_t entry, Bytes bytes, int32_t extra);

// Whether a data file with no entries at all leaves the client unable to draw: art,
// gump art and animations are always shown, sounds or skills may be absent.
bool NeedsEntries(FileId dataFile);

}  // namespace kv::data
