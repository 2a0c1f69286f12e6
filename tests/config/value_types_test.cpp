/*
 * Tests the parsers for single configuration values: booleans, tri-state values, integers,
 * colours, the password coding and the numeric address check. Most tests run a table of input
 * texts and expected results.
 */
#include "config/value_types.h"

#include <gtest/gtest.h>

#include <climits>

namespace kv::config {
namespace {

TEST(ValueTypes, BoolAcceptsOnlyOnAndYes) {
  struct Case {
    const char* text;
    bool boolValue;
    bool bool4Value;
  };
  // ParseBool takes only "on" and "yes", in any case. ParseBool4 also takes "1" and "true". A
  // trailing blank or extra letters make both false.
  const Case cases[] = {
      {"on", true, true},    {"ON", true, true},    {"Yes", true, true},
      {"1", false, true},    {"TRUE", false, true}, {"off", false, false},
      {"on ", false, false}, {"2", false, false},   {"onion", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseBool(c.text), c.boolValue) << c.text;
    EXPECT_EQ(ParseBool4(c.text), c.bool4Value) << c.text;
  }
}

// "10" is not read as 1, and any word outside the true/1 and no/0 set gives no value.
TEST(ValueTypes, TriLeavesOtherWordsUndecided) {
  EXPECT_EQ(ParseTri("True"), true);
  EXPECT_EQ(ParseTri("1"), true);
  EXPECT_EQ(ParseTri("No"), false);
  EXPECT_EQ(ParseTri("0"), false);
  EXPECT_EQ(ParseTri("maybe"), std::nullopt);
  EXPECT_EQ(ParseTri("10"), std::nullopt);
}

TEST(ValueTypes, IntStopsAtFirstNonDigitAndSaturates) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading blanks and one sign are accepted, reading stops at the first non-digit, and values
  // beyond the int range clamp to INT_MAX or INT_MIN.
  const Case cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+3", 3},
      {"12abc", 12},
      {"abc", 0},
      {" 5", 5},
      {"-", 0},
      {"1 2", 1},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(ValueTypes, ColourForms) {
  struct Case {
    const char* text;
    uint16_t value;
  };
  // "#rrggbb" keeps the top five bits of each channel: in #080808, 8 >> 3 = 1 in each channel
  // gives 0x0421. Plain decimal is read as 0xRRGGBB, and 16711680 is 0xFF0000. A negative number
  // is a hue kept as its absolute value.
  const Case cases[] = {
      {"#FF0000", 0x7C00},
      {"#00ff00", 0x03E0},
      {"#0000Ff", 0x001F},
      {"#FFFFFF", 0x7FFF},
      {"#080808", 0x0421},
      {"#07FF07", 0x03E0},  // low three bits of each channel drop
      {"#zzFF00", 0x03E0},  // a non-hex digit counts as 0
      {"#F", 0x7800},       // missing digits count as 0
      {"16711680", 0x7C00},
      {"255", 0x001F},
      {"0", 0},
      {"-946", 946},
      {"-89", 89},  // a hue, taken as it stands
  };
  for (const Case& c : cases) EXPECT_EQ(ParseColour(c.text), c.value) << c.text;
}

TEST(ValueTypes, PasswordCodeRoundTripsPrintableAscii) {
  std::string all;
  for (char c = ' '; c <= '~'; ++c) all += c;
  // Each printable ASCII character is coded to exactly one byte between 33 and 127, and decoding
  // gives the original back.
  std::string coded = EncodePassword(all);
  ASSERT_EQ(coded.size(), all.size());
  for (char c : coded) {
    EXPECT_GE(c, 33);
    EXPECT_LE(c, 127);
  }
  EXPECT_EQ(DecodePassword(coded), all);
  EXPECT_EQ(EncodePassword("ar~ "), std::string("n\x7F,-"));
}

TEST(ValueTypes, NumericAddressCheck) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Valid text is four dotted parts of one to three digits, none above 255, then a comma and a
  // four- or five-digit port no higher than 65535, with nothing after it.
  const Case cases[] = {
      {"127.0.0.1,7775", true},
      {"1.22.255.4,12345", true},
      {"1.2.3.4,0999", true},
      {"1.2.3.4,777", false},  // three-digit port
      {"1.2.3.4,123456", false},
      {"1234.1.1.1,7775", false},
      {"1.2.3,7775", false},
      {"1.2.3.4.5,7775", false},
      {"256.1.1.1,7775", false},
      {"1.2.3.4,70000", false},
      {"1.2.3.4,7775 ", false},
      {"1.2.3.4", false},
      {"login.example.org,7775", false},
      {"1..3.4,7775", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidateAddress(c.text), c.valid) << c.text;

  auto parsed = ParseNumericAddress("10.0.0.2,2593");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->address, 0x0A000002u);
  EXPECT_EQ(parsed->port, 2593);
}

}  // namespace
}  // namespace kv::config
