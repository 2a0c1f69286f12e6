/*
 * Turns a built DemoWorld and fixed settings into install files. Map land goes into a full-size
 * map file, with each block written in place at its block number times the block size. Statics and
 * other indexed data are packed into a data file plus an index of 12-byte records (offset, length,
 * extra), where offset -1 marks an absent entry. It also run-length encodes the overview image and
 * writes the two configuration files. The writers report failure by returning false.
 */
#include "install_files.h"

#include <filesystem>
#include <fstream>

#include "data/statics_reader.h"
#include "demo_ids.h"
#include "demo_ports.h"
#include "platform/files.h"

namespace kv::demo {

bool WriteFile(const std::string& dir, const std::string& name, Bytes bytes) {
  std::ofstream out(platform::JoinPath(dir, name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // The stream state after the write reflects both a failed open and a failed write.
  return bool(out);
}

bool WriteText(const std::string& dir, const std::string& name, const std::string& text) {
  return WriteFile(dir, name, Bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> SerializeMapBlock(const LandBlock& block) {
  std::vector<uint8_t> bytes(data::kMapBlockBytes, 0);
  for (size_t i = 0; i < block.size(); ++i) {
    // The first four bytes stay zero. Cell i's id goes at 4 + 3i, little-endian, and its z at 4 +
    // 3i + 2; for example, cell 1 occupies bytes 7 to 9.
    StoreLE16(bytes.data() + 4 + i * 3, block[i].landId);
    bytes[4 + i * 3 + 2] = uint8_t(block[i].z);
  }
  return bytes;
}

bool WriteMap(const std::string& dir, const DemoWorld& world) {
  std::string path = platform::JoinPath(dir, "map0.mul");
  { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
  std::error_code error;
  // Extending the file to the whole map leaves every unwritten block reading as zero bytes.
  std::filesystem::resize_file(path, data::kMapFileBytes, error);
  if (error) return false;
  // Opening with in | out keeps the sized file from being truncated again.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  for (const auto& [number, block] : world.landBlocks()) {
    std::vector<uint8_t> bytes = SerializeMapBlock(block);
    // Block n starts at n * kMapBlockBytes. The uint64_t product keeps high block numbers from
    // overflowing.
    out.seekp(std::streamoff(uint64_t(number) * data::kMapBlockBytes));
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  return bool(out);
}

std::vector<uint8_t> SerializeStaticsBlock(const std::vector<data::StaticRecord>& records) {
  std::vector<uint8_t> bytes(records.size() * data::kStaticRecordFileBytes);
  for (size_t i = 0; i < records.size(); ++i) {
    uint8_t* p = bytes.data() + i * data::kStaticRecordFileBytes;
    // Record layout: graphic at 0, x at 2, y at 3, z at 4, hue at 5 and 6.
    StoreLE16(p, records[i].graphic);
    p[2] = records[i].x;
    p[3] = records[i].y;
    p[4] = uint8_t(records[i].z);
    StoreLE16(p + 5, records[i].hue);
  }
  return bytes;
}

namespace {

void PutIndexRecord(std::vector<uint8_t>& index, uint32_t entry, int32_t offset, int32_t length,
                    int32_t extra) {
  // Entry n starts at byte 12 * n.
  uint8_t* p = index.data() + size_t(entry) * 12;
  StoreLE32(p, uint32_t(offset));
  StoreLE32(p + 4, uint32_t(length));
  StoreLE32(p + 8, uint32_t(extra));
}

std::vector<uint8_t> AbsentIndex(uint32_t records) {
  std::vector<uint8_t> index(size_t(records) * 12, 0);
  // Offset -1 marks every entry absent until a real record overwrites it.
  for (uint32_t i = 0; i < records; ++i) PutIndexRecord(index, i, -1, 0, 0);
  return index;
}

}  // namespace

bool WriteStatics(const std::string& dir, const DemoWorld& world) {
  std::vector<uint8_t> index = AbsentIndex(uint32_t(data::kMapBlocksX * data::kMapBlocksY));
  std::vector<uint8_t> statics;
  // std::map visits block numbers in ascending order, so the statics data is laid out in block
  // order and the offsets only grow.
  for (const auto& [number, records] : world.staticBlocks()) {
    std::vector<uint8_t> bytes = SerializeStaticsBlock(records);
    PutIndexRecord(index, number, int32_t(statics.size()), int32_t(bytes.size()), 0);
    statics.insert(statics.end(), bytes.begin(), bytes.end());
  }
  return WriteFile(dir, "staidx0.mul", index) && WriteFile(dir, "statics0.mul", statics);
}

bool WriteIndexedPair(const std::string& dir, const std::string& indexName,
                      const std::string& dataName,
                      const std::vector<std::vector<uint8_t>>& entries) {
  std::vector<uint8_t> index = AbsentIndex(uint32_t(entries.size()));
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < entries.size(); ++i) {
    // An empty entry keeps its absent record and takes no data bytes.
    if (entries[i].empty()) continue;
    PutIndexRecord(index, uint32_t(i), int32_t(bytes.size()), int32_t(entries[i].size()), 0);
    bytes.insert(bytes.end(), entries[i].begin(), entries[i].end());
  }
  return WriteFile(dir, indexName, index) && WriteFile(dir, dataName, bytes);
}

std::vector<uint8_t> MakeOverviewImage(const DemoWorld& world) {
  const uint32_t width = data::kSurfaceWidth / 8, height = data::kMapHeight / 8;
  // An 8-byte header holds the width and then the height; the run bytes follow it.
  std::vector<uint8_t> image(8, 0);
  StoreLE32(image.data(), width);
  StoreLE32(image.data() + 4, height);
  auto isLand = [&world](uint32_t px, uint32_t py) {
    // Each pixel samples the cell at offset (4, 4) inside its 8 x 8 group; for example, pixel (2,
    // 1) reads cell (20, 12).
    uint16_t id = world.Land(int(px * 8 + 4), int(py * 8 + 4)).landId;
    bool water = id >= kLandWaterFirst && id < kLandWaterFirst + kLandVariants;
    // Void land and the water range count as non-land; every other id counts as land.
    return id != kLandVoid && !water;
  };
  bool runLand = false;
  uint32_t runLength = 0;
  auto flush = [&]() {
    // A run byte has the high bit set for land and the run length in the low seven bits, so a run
    // of 5 land pixels is 0x85.
    if (runLength > 0) image.push_back(uint8_t((runLand ? 0x80 : 0) | runLength));
    runLength = 0;
  };
  for (uint32_t py = 0; py < height; ++py) {
    for (uint32_t px = 0; px < width; ++px) {
      bool land = isLand(px, py);
      // Runs are cut at 127 so the length fits in seven bits. Runs are not flushed at the end of a
      // row, so one run can continue across rows.
      if (land != runLand || runLength == 127) {
        flush();
        runLand = land;
      }
      ++runLength;
    }
  }
  flush();
  return image;
}

std::string EncodePassword(const std::string& plain) {
  std::string coded = plain;
  for (char& c : coded) {
    // Each byte is shifted up by 13 and wraps down by 95 when it passes 127: 'a' (97) becomes 110
    // ('n'), and '~' (126) becomes 139 - 95 = 44 (',').
    int b = uint8_t(c) + 13;
    if (b > 127) b -= 95;
    c = char(b);
  }
  return coded;
}

bool WriteConfigFiles(const std::string& dir) {
  // Sets up automatic login with the demo account, keeping the password only in encoded form.
  std::string config = std::string("AcctID=") + kAccount + "\n" +
                       "AcctPassword=" + EncodePassword(kPassword) + "\n" +
                       "RememberAcctPW=yes\n"
                       "autoLogIn=on\n"
                       "DefaultChar=0\n"
                       "ShowIntroAnim=off\n"
                       "UseVerData=on\n"
                       "SpamLimit=30\n"
                       "ScaleBarkTimes=on\n"
                       "BarkTimeModifier=100\n"
                       "UnicodeSpeech=off\n";
  std::string login =
      std::string("LoginServer=") + kServerAddress + "," + std::to_string(kLoginPort) + "\n";
  return WriteText(dir, "kv.cfg", config) && WriteText(dir, "login.cfg", login);
}

}  // namespace kv::demo
