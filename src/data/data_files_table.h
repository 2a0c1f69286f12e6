#pragma once
// The fixed table of game data files. An index file and its data file always have
// consecutive ids: the index is odd, its data file is the next id.
#include <array>
#include <cstdint>
#include <string_view>

namespace kv::data {

enum class FileId : uint8_t {
  Map0 = 0,
  StaIdx0 = 1,
  Statics0 = 2,
  ArtIdx = 3,
  Art = 4,
  AnimIdx = 5,
  Anim = 6,
  SoundIdx = 7,
  Sound = 8,
  TexIdx = 9,
  TexMaps = 10,
  GumpIdx = 11,
  GumpArt = 12,
  MultiIdx = 13,
  Multi = 14,
  SkillsIdx = 15,
  Skills = 16,
};

inline constexpr uint32_t kDataFileCount = 17;
// Record size of a data file reached only through its index.
inline constexpr int32_t kVariableRecords = -1;
// Every index file is a run of 12-byte records: i32 offset, i32 length, i32 extra.
inline constexpr uint32_t kIndexRecordSize = 12;

inline constexpr std::string_view kPatchFileName = "verdata.mul";
inline constexpr std::string_view kCacheFileName = "cache.kv";

struct DataFileInfo {
  FileId id;
  // How many consecutive records one disk-cache chunk holds.
  uint32_t grain;
  int32_t recordSize;
  std::string_view name;
};

inline constexpr std::array<DataFileInfo, kDataFileCount> kDataFiles{{
    {FileId::Map0, 1, 196, "map0.mul"},
    {FileId::StaIdx0, 4096, 12, "staidx0.mul"},
    {FileId::Statics0, 1, kVariableRecords, "statics0.mul"},
    {FileId::ArtIdx, 4096, 12, "artidx.mul"},
    {FileId::Art, 1, kVariableRecords, "art.mul"},
    {FileId::AnimIdx, 4096, 12, "anim.idx"},
    {FileId::Anim, 1, kVariableRecords, "anim.mul"},
    {FileId::SoundIdx, 4096, 12, "soundidx.mul"},
    {FileId::Sound, 1, kVariableRecords, "sound.mul"},
    {FileId::TexIdx, 4096, 12, "texidx.mul"},
    {FileId::TexMaps, 1, kVariableRecords, "texmaps.mul"},
    {FileId::GumpIdx, 4096, 12, "gumpidx.mul"},
    {FileId::GumpArt, 1, kVariableRecords, "gumpart.mul"},
    {FileId::MultiIdx, 4096, 12, "multi.idx"},
    {FileId::Multi, 1, kVariableRecords, "multi.mul"},
    {FileId::SkillsIdx, 256, 12, "skills.idx"},
    {FileId::Skills, 1, kVariableRecords, "skills.mul"},
}};

constexpr uint32_t Index(FileId id) { return uint32_t(id); }
constexpr const DataFileInfo& InfoOf(FileId id) { return kDataFiles[Index(id)]; }
constexpr bool IsValid(FileId id) { return Index(id) < kDataFileCount; }

}  // namespace kv::data
