/*
 * Parses the layout string in one pass. NextCommand cuts out each brace-delimited command, Command
 * dispatches on its lowercased keyword, and each element command reads a fixed count of integers.
 * From those it builds a GumpElement stamped with the current page and group and appends it to
 * that group's child list. Page and group are carried from command to command, so order matters:
 * an element belongs to whatever page and group were set last. Collect walks the finished tree to
 * fill a reply.
 */
#include "gumps/generic_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>

namespace kv::gumps {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next "{...}" from `at` on, trimmed; nothing once no "{" is left.
std::optional<std::string_view> NextCommand(std::string_view layout, size_t& at) {
  // Any text between commands is ignored.
  const size_t open = layout.find('{', at);
  if (open == std::string_view::npos) {
    at = layout.size();
    return std::nullopt;
  }
  size_t begin = open + 1;
  while (begin < layout.size() && IsSpace(layout[begin])) ++begin;
  size_t close = layout.find('}', begin);
  // An unclosed last command runs to the end of the string.
  if (close == std::string_view::npos) close = layout.size();
  at = std::min(layout.size(), close + 1);
  // Only kMaxCommandLength characters after the leading spaces are kept. The rest up to the brace
  // is skipped, because at already points past it.
  size_t end = std::min(close, begin + kMaxCommandLength);
  while (end > begin && IsSpace(layout[end - 1])) --end;
  return layout.substr(begin, end - begin);
}

// Decimal integers separated by white space, as many as asked; fewer: nothing.
// Numbers beyond 32 bits saturate.
template <size_t N>
std::optional<std::array<int, N>> ReadNumbers(std::string_view text) {
  std::array<int, N> numbers{};
  size_t at = 0;
  for (int& number : numbers) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    // A sign with no digit after it, or a missing number, fails the whole command. Anything after
    // the N numbers is ignored.
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) {
      return std::nullopt;
    }
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      // The value saturates at 2^31, so long digit runs cannot overflow. "99999999999" becomes
      // 2147483647 after the clamp, and "-99999999999" becomes -2147483648.
      value = std::min(kLimit, value * 10 + (text[at++] - '0'));
    }
    if (negative) value = -value;
    number = int(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
  }
  return numbers;
}

int Position(int v) { return std::clamp(v, -kMaxGumpSide, kMaxGumpSide); }
int Extent(int v) { return std::clamp(v, 0, kMaxGumpSide); }

class LayoutReader {
 public:
  LayoutReader(std::span<const std::u16string> texts, const ElementSizes& sizes)
      : texts_(texts), sizes_(sizes) {}

  void Command(std::string_view command);
  GumpLayout Finish() { return std::move(layout_); }

 private:
  std::u16string TextAt(int index) const {
    // An index outside texts, negative ones included, gives an empty text.
    return index >= 0 && size_t(index) < texts_.size() ? texts_[size_t(index)] : u"";
  }
  GumpElement NewElement(ElementType type, int x, int y) const {
    GumpElement e;
    e.type = type;
    e.page = page_;
    e.group = group_;
    e.x = Position(x);
    e.y = Position(y);
    return e;
  }
  void SetSize(GumpElement& e, ElementSizes::Size size) {
    e.width = Extent(size.width);
    e.height = Extent(size.height);
  }
  // The list the current group's elements go to, or null when the group is missing.
  std::vector<GumpElement>* ListOf(int group, int* depth = nullptr);
  void Append(GumpElement element);
  void Group(int number);
  void Element(std::string_view keyword, std::string_view arguments);

  std::span<const std::u16string> texts_;
  const ElementSizes& sizes_;
  GumpLayout layout_;
  int page_ = 0;
  int group_ = 0;
};

// Searches depth-first, and the first group with the number wins, so a duplicate number sends
// elements to the earlier group. Depth is 1 at top level, and found is written only on a match.
GumpElement* FindGroup(std::vector<GumpElement>& list, int group, int depth, int* found) {
  for (GumpElement& e : list) {
    if (e.type != ElementType::Group) continue;
    if (e.group == group) {
      if (found) *found = depth;
      return &e;
    }
    if (GumpElement* inner = FindGroup(e.children, group, depth + 1, found)) return inner;
  }
  return nullptr;
}

std::vector<GumpElement>* LayoutReader::ListOf(int group, int* depth) {
  if (depth) *depth = 0;
  // Group 0 is the top level, at depth 0.
  if (group == 0) return &layout_.elements;
  GumpElement* node = FindGroup(layout_.elements, group, 1, depth);
  return node ? &node->children : nullptr;
}

void LayoutReader::Append(GumpElement element) {
  // If the current group was never created, the element is dropped.
  if (std::vector<GumpElement>* list = ListOf(group_)) list->push_back(std::move(element));
}

// A new group nests inside the current group's list, so "group 1" then "group 2" puts 2 inside 1.
// A group whose parent is missing or too deep is not created, yet group_ still switches to it, so
// the elements that follow are dropped.
void LayoutReader::Group(int number) {
  int depth = 0;
  std::vector<GumpElement>* list = ListOf(group_, &depth);
  if (list && depth < kMaxGroupDepth) {
    GumpElement node = NewElement(ElementType::Group, 0, 0);
    node.group = number;
    // A group opened on a later page shows that page of itself first.
    node.groupPage = std::max(1, page_);
    list->push_back(std::move(node));
  }
  group_ = number;
}

void LayoutReader::Command(std::string_view command) {
  size_t end = 0;
  while (end < command.size() && !IsSpace(command[end])) ++end;
  std::string keyword(command.substr(0, end));
  // Keywords match without regard to ASCII case.
  for (char& c : keyword) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  const std::string_view arguments = command.substr(end);
  if (keyword == "page") {
    // Later elements get this page, and page 0 shows them on every page. Setting a page does not
    // reset the group.
    if (auto n = ReadNumbers<1>(arguments)) page_ = (*n)[0];
  } else if (keyword == "group") {
    if (auto n = ReadNumbers<1>(arguments)) Group((*n)[0]);
  } else if (keyword == "nodispose") {
    layout_.disposable = false;
  } else if (keyword == "nomove") {
    layout_.movable = false;
  } else if (keyword == "noclose") {
    layout_.closable = false;
  } else {
    Element(keyword, arguments);
  }
}

void LayoutReader::Element(std::string_view keyword, std::string_view arguments) {
  if (keyword == "gumppic" || keyword == "tilepic") {
    auto n = ReadNumbers<3>(arguments);
    if (!n) return;
    const bool tile = keyword == "tilepic";
    GumpElement e =
        NewElement(tile ? ElementType::TilePic : ElementType::GumpPic, n->at(0), n->at(1));
    e.art1 = n->at(2);
    // A tilepic is sized from item art, a gumppic from gump art.
    SetSize(e, tile ? sizes_.ItemArt(e.art1) : sizes_.GumpArt(e.art1));
    Append(std::move(e));
  } else if (keyword == "resizepic") {
    auto n = ReadNumbers<5>(arguments);
    if (!n) return;
    GumpElement e = NewElement(ElementType::ResizePic, n->at(0), n->at(1));
    e.art1 = n->at(2);
    e.width = Extent(n->at(3));
    e.height = Extent(n->at(4));
    Append(std::move(e));
  } else if (keyword == "text") {
    auto n = ReadNumbers<4>(arguments);
    if (!n) return;
    GumpElement e = NewElement(ElementType::Text, n->at(0), n->at(1));
    e.art1 = n->at(2);
    e.text = TextAt(n->at(3));
    const ElementSizes::Size extent = sizes_.Text(e.text);
    // The extra 2 covers the one-pixel inset used when drawing.
    SetSize(e, {extent.width + 2, extent.height + 2});
    Append(std::move(e));
  } else if (keyword == "textentry") {
    auto n = ReadNumbers<7>(arguments);
    if (!n) return;
    GumpElement e = NewElement(ElementType::TextEntry, n->at(0), n->at(1));
    // The arguments are x, y, width, height, hue, id and text index.
    SetSize(e, {Extent(n->at(2)) + 2, Extent(n->at(3)) + 2});
    e.art1 = n->at(4);
    e.id = uint32_t(n->at(5));
    e.text = TextAt(n->at(6));
    if (e.text.size() > kMaxEntryLength) e.text.resize(kMaxEntryLength);
    Append(std::move(e));
  } else if (keyword == "radio" || keyword == "checkbox") {
    auto n = ReadNumbers<6>(arguments);
    if (!n) return;
    GumpElement e = NewElement(keyword == "radio" ? ElementType::Radio : ElementType::Checkbox,
                               n->at(0), n->at(1));
    e.art1 = n->at(2);
    e.art2 = n->at(3);
    e.value = n->at(4);
    // The fifth number sets the starting state, with any nonzero value meaning on.
    e.state = e.value != 0;
    e.id = uint32_t(n->at(5));
    SetSize(e, sizes_.GumpArt(e.art1));
    Append(std::move(e));
  } else if (keyword == "button") {
    auto n = ReadNumbers<7>(arguments);
    if (!n) return;
    GumpElement e = NewElement(ElementType::Button, n->at(0), n->at(1));
    e.art1 = n->at(2);
    e.art2 = n->at(3);
    // The arguments are x, y, up art, down art, reply flag, page and id. A nonzero page makes a
    // page button and is also its target, so page 0 means no page button.
    e.replyButton = n->at(4) != 0;
    e.pageButton = n->at(5) != 0;
    e.value = n->at(5);
    e.id = uint32_t(n->at(6));
    SetSize(e, sizes_.GumpArt(e.art1));
    Append(std::move(e));
  }
}

// Children are collected before their node. Text entries are collected regardless of page and
// switches only when on. Entry ids are cut to 16 bits.
void Collect(const std::vector<GumpElement>& list, GumpReplyContent& out) {
  for (const GumpElement& e : list) {
    Collect(e.children, out);
    if (e.IsSwitch() && e.state) out.switches.push_back(e.id);
    if (e.type == ElementType::TextEntry) {
      out.entries.push_back({uint16_t(e.id), e.text.substr(0, kMaxEntryLength)});
    }
  }
}

}  // namespace

GumpLayout ParseGumpLayout(std::string_view layout, std::span<const std::u16string> texts,
                           const ElementSizes& sizes) {
  LayoutReader reader(texts, sizes);
  size_t at = 0;
  // NextCommand always moves at forward, so this loop ends.
  while (at < layout.size()) {
    if (auto command = NextCommand(layout, at)) reader.Command(*command);
  }
  return reader.Finish();
}

GumpReplyContent CollectReply(const std::vector<GumpElement>& elements) {
  GumpReplyContent out;
  Collect(elements, out);
  return out;
}

}  // namespace kv::gumps
