/*
 * Tests ReadTga, which decodes a TGA byte buffer into 16-bit pixels of a requested size and
 * format. Some failures are reported through a MessageBoxes, and a RecordingBoxes keeps each text
 * and title so the tests can count the messages.
 */
#include <gtest/gtest.h>

#include "data/pictures/picture_builders.h"
#include "data/pictures/recording_boxes.h"
#include "data/tga.h"

namespace kv::data {
namespace {

using test::ByteVector;

constexpr PixelFormat k555 = PixelFormat::RGB555;

// TGA stores true-colour pixels blue first, so the channels are appended in reverse order.
void PutBgr(ByteVector& b, uint8_t red, uint8_t green, uint8_t blue) {
  b.push_back(blue);
  b.push_back(green);
  b.push_back(red);
}

TEST(Tga, RowsAreStoredBottomUpAndBlackBecomesDarkGrey) {
  ByteVector file = test::EncodeTgaHeader(2, 2, 2, 24, 3);
  PutBgr(file, 255, 0, 0);  // bottom row
  PutBgr(file, 0, 0, 0);
  PutBgr(file, 0, 255, 0);  // top row
  PutBgr(file, 4, 4, 4);    // not black, but 0 in every 5-bit channel
  std::vector<uint16_t> pixels;
  test::RecordingBoxes boxes;
  ASSERT_TRUE(ReadTga(file, 2, 2, k555, pixels, boxes));
  // Output is top row first, so the green and near-black pixels come before red and black. True
  // black becomes MakeColour(8, 8, 8), and (4, 4, 4), which truncates to 0, comes out as 1, so no
  // pixel is 0.
  EXPECT_EQ(pixels, (std::vector<uint16_t>{0x03E0, 1, 0x7C00, MakeColour(8, 8, 8, k555)}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(Tga, RunLengthPacketsAndSixteenBitPixels) {
  ByteVector file = test::EncodeTgaHeader(10, 3, 1, 16);
  file.push_back(0x81);  // repeat twice
  test::Put16(file, 0x1234);
  file.push_back(0x00);  // one raw pixel
  test::Put16(file, 0x0000);
  std::vector<uint16_t> pixels;
  test::RecordingBoxes boxes;
  ASSERT_TRUE(ReadTga(file, 3, 1, k555, pixels, boxes));
  // The run copies 0x1234 unchanged, while the raw 16-bit pixel 0x0000 is turned into dark grey
  // like 24-bit black.
  EXPECT_EQ(pixels, (std::vector<uint16_t>{0x1234, 0x1234, MakeColour(8, 8, 8, k555)}));
}

TEST(Tga, FailuresAndTheirMessages) {
  std::vector<uint16_t> pixels;
  test::RecordingBoxes boxes;
  ByteVector good = test::EncodeTgaHeader(2, 1, 1, 24);
  PutBgr(good, 1, 2, 3);
  EXPECT_FALSE(ReadTga(good, 2, 1, k555, pixels, boxes));  // other size: silent
  // A file one byte short of its pixel data also fails without a message.
  EXPECT_FALSE(ReadTga(ByteVector(good.begin(), good.end() - 1), 1, 1, k555, pixels, boxes));
  EXPECT_TRUE(boxes.shown.empty());

  // Each of these three headers must fail with its own message, three in all. The four zero bytes
  // appended give each file pixel data to read, so only the header can cause the failure.
  for (ByteVector bad : {test::EncodeTgaHeader(1, 1, 1, 8, 0, 1),
                         test::EncodeTgaHeader(2, 1, 1, 32), test::EncodeTgaHeader(3, 1, 1, 24)}) {
    bad.insert(bad.end(), 4, 0);
    EXPECT_FALSE(ReadTga(bad, 1, 1, k555, pixels, boxes));
  }
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0], (std::pair<std::string, std::string>{"Invalid TGA file.", "Error"}));
}

}  // namespace
}  // namespace kv::data
