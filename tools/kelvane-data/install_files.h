#pragma once
// Writers of the files of a demo install.
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "demo_world.h"

namespace kv::demo {

// Whole-file writes into the install directory; false on any failure.
bool WriteFile(const std::string& dir, const std::string& name, Bytes bytes);
bool WriteText(const std::string& dir, const std::string& name, const std::string& text);

// "map0.mul" at its full size as a sparse file: only the written blocks hold data.
bool WriteMap(const std::string& dir, const DemoWorld& world);
// "staidx0.mul" (one record per map block, -1 where a block has no statics) and
// "statics0.mul".
bool WriteStatics(const std::string& dir, const DemoWorld& world);
// An index/data pair from entries numbered 0..n-1; empty entries are absent.
bool WriteIndexedPair(const std::string& dir, const std::string& indexName,
                      const std::string& dataName,
                      const std::vector<std::vector<uint8_t>>& entries);

std::vector<uint8_t> SerializeStaticsBlock(const std::vector<data::StaticRecord>& records);
std::vector<uint8_t> SerializeMapBlock(const LandBlock& block);

// "mzarizup.rle": one pixel per 8 x 8 cells of the surface region.
std::vector<uint8_t> MakeOverviewImage(const DemoWorld& world);
// The files the pictures generator replaces: valid empty indexes and minimal tables.
bool WritePlaceholderMedia(const std::string& dir);
// "animdata.mul" with the fountain's cycle, "animinfo.mul" and "radarcol.mul".
bool WriteWorldTables(const std::string& dir);
bool WriteConfigFiles(const std::string& dir);
// keynames.txt, macros.txt, ignore.lst, kvobscene.lst.
bool WriteSpeechFiles(const std::string& dir);

// The client's reversible password code.
std::string EncodePassword(const std::string& plain);

}  // namespace kv::demo
