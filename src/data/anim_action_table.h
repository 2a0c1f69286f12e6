#pragma once
// Data of the automatic action choice: which bodies run with action 19, and the
// `animId` lists of light and two-handed items held by people.
#include <algorithm>
#include <array>
#include <cstdint>

namespace kv::data::anim_table {

constexpr std::array<int, 11> kRunningAction19Bodies = {4, 5, 6, 9, 10, 12, 30, 39, 59, 60, 61};
constexpr std::array<int, 3> kStandingAction8Bodies = {13, 15, 16};
constexpr int kStandingTenFrameBody = 0x23E;

// Items in the hand that keep the plain walk and run (list A).
constexpr std::array<uint16_t, 9> kListA = {0x240, 0x241, 0x242, 0x243, 0x244,
                                            0x245, 0x246, 0x3E0, 0x3E1};
// Items that change the war stance to action 8 (list B).
constexpr std::array<uint16_t, 19> kListB = {0x263, 0x264, 0x265, 0x266, 0x267, 0x268, 0x269,
                                             0x26D, 0x270, 0x272, 0x274, 0x27A, 0x27C, 0x27F,
                                             0x281, 0x286, 0x288, 0x289, 0x28B};

template <size_t N, class T>
constexpr bool Contains(const std::array<T, N>& list, int value) {
  return std::find(list.begin(), list.end(), T(value)) != list.end();
}

}  // namespace kv::data::anim_table
