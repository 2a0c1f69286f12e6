#pragma once
// The window language of the server's own gumps: "{command arguments}" in a row, read
// into pages and groups of elements (pictures, backgrounds, texts, text entries, radios,
// check boxes and buttons), and what a reply collects from them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::gumps {

enum class ElementType : uint8_t {
  Group,
  GumpPic,
  TilePic,
  ResizePic,
  Text,
  Button,
  Checkbox,
  Radio,
  TextEntry,
};

// A text entry holds at most this many characters, typed or sent.
inline constexpr size_t kMaxEntryLength = 239;
// The longest command read; the rest of a longer one is skipped.
inline constexpr size_t kMaxCommandLength = 1023;
// The gump's picture never grows past this on either side.
inline constexpr int kMaxGumpSide = 4096;
// Groups nest no deeper than this (a deeper group is dropped, with what it would hold).
inline constexpr int kMaxGroupDepth = 32;

struct GumpElement {
  ElementType type = ElementType::Group;
  int page = 0;       // 0: every page
  int groupPage = 1;  // a group: the page shown inside it
  int group = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int art1 = 0, art2 = 0;  // texts: art1 is the hue
  std::u16string text;
  bool replyButton = false;
  bool pageButton = false;
  uint32_t id = 0;  // button, switch or entry id
  int value = 0;    // a button's target page; a switch's first state
  bool state = false;
  std::vector<GumpElement> children;

  bool ShownOn(int shown) const { return page == 0 || page == shown; }
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px - x < width && py - y < height;
  }
  bool IsSwitch() const { return type == ElementType::Checkbox || type == ElementType::Radio; }
};

// The sizes the elements take from their art and texts; 0, 0 for missing art.
class ElementSizes {
 public:
  struct Size {
    int width = 0, height = 0;
  };
  virtual ~ElementSizes() = default;
  virtual Size GumpArt(int id) const = 0;
  virtual Size ItemArt(int id) const = 0;
  virtual Size Text(std::u16string_view text) const = 0;
};

struct GumpLayout {
  std::vector<GumpElement> elements;
  bool movable = true;
  bool disposable = true;
  bool closable = true;
};

// Unknown commands, commands with missing numbers and elements of groups that do not
// exist are dropped; a text index outside `texts` gives an empty text. Positions are
// kept within +-kMaxGumpSide and sizes within 0..kMaxGumpSide.
GumpLayout ParseGumpLayout(std::string_view layout, std::span<const std::u16string> texts,
                           const ElementSizes& sizes);

struct GumpReplyEntry {
  uint16_t id = 0;
  std::u16string text;  // at most kMaxEntryLength characters
};

struct GumpReplyContent {
  std::vector<uint32_t> switches;
  std::vector<GumpReplyEntry> entries;
};

// The switches that are on and every text entry, each node's children before the node.
GumpReplyContent CollectReply(const std::vector<GumpElement>& elements);

}  // namespace kv::gumps
