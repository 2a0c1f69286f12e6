/*
 * Runs the main chat window: a title strip, the conversation, a user list on the right, an entry
 * field along the bottom and a resize grip in the corner. It keeps up to kLinesKept lines, the
 * users with their colours, a title and a notice, and each change repaints the whole frame through
 * Redraw. Its place round-trips through an eight-value desktop record: FromRecord clamps what it
 * reads and ToRecord writes it back, marked open for DesktopRecordFor and closed from the
 * destructor. The title strip drags the window, the grip resizes it, a right-click on the title
 * closes it, and Enter in the entry sends the typed line.
 */
#include "gumps/chat_gump.h"

#include <algorithm>

#include "gumps/chat_entry_gump.h"
#include "gumps/gump_manager.h"
#include "gumps/scroll_keys.h"
#include "world/handlers/message_fields.h"

namespace kv::gumps {
namespace {

constexpr uint16_t kBorder = 0x4A52;
// x, y, width, height, user list width, entry height, minimized and open, in that order.
constexpr size_t kPlaceFields = 8;

// Clipped to the bitmap; right and bottom are exclusive.
void Fill(Bitmap& b, const Rect& r, uint16_t colour) {
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, b.height); ++y) {
    for (int x = std::max(r.left, 0); x < std::min(r.right, b.width); ++x) b.Set(x, y, colour);
  }
}

// Layout values from a file are kept within what the window can show.
int Clamp(int32_t value, int low, int high) { return std::clamp<int32_t>(value, low, high); }

}  // namespace

// Any other record type or value count yields nothing. Width and height are clamped first because
// the user list is limited to half the width and the entry to a third of the height. The eighth
// value, open, is not read back.
std::optional<ChatPlace> ChatPlace::FromRecord(const DesktopRecord& record) {
  if (record.type != uint8_t(DesktopRecordType::Chat) || record.values.size() != kPlaceFields) {
    return std::nullopt;
  }
  const auto& v = record.values;
  ChatPlace place;
  place.x = Clamp(v[0], -CChatGump::kMaxSide, CChatGump::kMaxSide);
  place.y = Clamp(v[1], -CChatGump::kMaxSide, CChatGump::kMaxSide);
  place.width = Clamp(v[2], CChatGump::kMinWidth, CChatGump::kMaxSide);
  place.height = Clamp(v[3], CChatGump::kMinHeight, CChatGump::kMaxSide);
  place.userListWidth = Clamp(v[4], 40, place.width / 2);
  place.entryHeight = Clamp(v[5], 12, place.height / 3);
  place.minimized = v[6] != 0;
  return place;
}

DesktopRecord ChatPlace::ToRecord(bool open) const {
  return {uint8_t(DesktopRecordType::Chat),
          {x, y, width, height, userListWidth, entryHeight, minimized ? 1 : 0, open ? 1 : 0}};
}

CChatGump::CChatGump(const GumpContext& context, ChatActions& actions, std::u16string chatName,
                     const ChatPlace& place)
    : CGump(place.x, place.y, std::clamp(place.width, kMinWidth, kMaxSide),
            std::clamp(place.height, kMinHeight, kMaxSide), 1),
      context_(context),
      actions_(actions),
      painter_(context.unicodeFonts, context.settings),
      chatName_(std::move(chatName)),
      userListWidth_(place.userListWidth),
      entryHeight_(place.entryHeight) {
  // Created at 1x1 only to exist; PlaceEntry gives it its real place and size.
  entry_ = Add(std::make_unique<CChatEntryGump>(context, 0, 0, 1, 1));
  PlaceEntry();
  Redraw();
}

CChatGump::~CChatGump() {
  // Stores the place marked closed, so the saved record says the window was shut.
  if (manager()) manager()->SetChatRecord(place().ToRecord(false));
}

std::string CChatGump::title() const { return world::handlers::Utf16ToUtf8(title_); }

void CChatGump::OnAttached() { FocusEntry(); }

void CChatGump::FocusEntry() {
  if (manager() && entry_) manager()->SetFocus(entry_);
}

ChatPlace CChatGump::place() const {
  return {x, y, width, height, userListWidth_, entryHeight_, minimized};
}

std::optional<DesktopRecord> CChatGump::DesktopRecordFor(uint32_t) const {
  return place().ToRecord(true);
}

void CChatGump::PlaceEntry() {
  // One pixel in from the left and bottom edges, spanning the width between the borders.
  entry_->x = 1;
  entry_->y = height - entryHeight_ - 1;
  entry_->Resize(width - 2, entryHeight_);
}

Rect CChatGump::ConversationArea() const {
  // Inset by kMargin, below the title, left of the user list and above the entry field.
  return {kMargin, kTitleHeight + kMargin, width - userListWidth_ - kMargin,
          height - entryHeight_ - 1 - kMargin};
}

int CChatGump::ConversationRows() const {
  int rows = 0;
  const int w = ConversationArea().width();
  // Wraps every kept line at the current width, so the count follows resizing.
  for (const ChatLine& line : lines_) rows += int(painter_.Wrap(line, w).size());
  return rows;
}

void CChatGump::AddLine(const ChatLine& line) {
  lines_.push_back(line);
  // The oldest line is dropped once more than kLinesKept are held.
  if (lines_.size() > kLinesKept) lines_.pop_front();
  Redraw();
}

void CChatGump::AddUser(std::u16string_view name, uint16_t colour) {
  auto it =
      std::find_if(users_.begin(), users_.end(), [&](const auto& u) { return u.first == name; });
  // A user already listed only changes colour and keeps their place in the list.
  if (it != users_.end()) {
    it->second = colour;
  } else {
    users_.emplace_back(std::u16string(name), colour);
  }
  Redraw();
}

void CChatGump::RemoveUser(std::u16string_view name) {
  std::erase_if(users_, [&](const auto& u) { return u.first == name; });
  Redraw();
}

void CChatGump::ClearUsers() {
  users_.clear();
  Redraw();
}

void CChatGump::SetTitle(std::u16string_view text, uint16_t colour) {
  title_ = std::u16string(text);
  titleColour_ = colour;
  Redraw();
}

void CChatGump::SetNotice(std::u16string_view text) {
  notice_ = std::u16string(text);
  Redraw();
}

void CChatGump::ScrollBy(int rows) {
  // scrollBack_ counts wrapped rows hidden below the newest. The bound of rows - 1 keeps at least
  // one row showing: with 30 rows, the most is 29.
  const int most = std::max(0, ConversationRows() - 1);
  const int next = std::clamp(scrollBack_ + rows, 0, most);
  if (next == scrollBack_) return;
  scrollBack_ = next;
  Redraw();
}

void CChatGump::Redraw() {
  const config::Settings& s = ChatSettings(context_.settings);
  Bitmap& b = frames.at(0);
  b = Bitmap(width, height);
  Fill(b, {0, 0, width, height}, kBorder);
  const Rect conversation = ConversationArea();
  // The text background spans the whole panel between the borders, while the conversation is drawn
  // inset within it.
  const Rect text{1, kTitleHeight, width - userListWidth_ - 1, height - entryHeight_ - 2};
  const Rect users{width - userListWidth_, kTitleHeight, width - 1, height - entryHeight_ - 2};
  Fill(b, {1, 1, width - 1, kTitleHeight - 1}, s.chatColorConferenceMenuBackground);
  Fill(b, text, s.chatColorTextBackground);
  Fill(b, users, s.chatColorUserListBackground);
  // The grip is a kGrip-square border-coloured block in the bottom-right corner, matching the hit
  // test in OnLeftDown.
  Fill(b, {width - kGrip, height - kGrip, width, height}, kBorder);
  DrawTitle(b);
  DrawConversation(b, conversation);
  DrawUsers(b, {users.left + kMargin, users.top + kMargin, users.right - kMargin, users.bottom});
  PictureChanged();
  Invalidate();
}

void CChatGump::DrawTitle(Bitmap& b) const {
  const config::Settings& s = ChatSettings(context_.settings);
  const int top = std::max(0, (kTitleHeight - painter_.LineHeight()) / 2);
  const Rect strip{kMargin, 0, width - kMargin, kTitleHeight};
  std::u16string right = chatName_;
  // The notice goes before the chat name, two spaces apart, and the pair is right-aligned. The
  // title is clipped to end kMargin before them.
  if (!notice_.empty()) right = notice_ + u"  " + right;
  const int rightWidth = painter_.Width(right);
  painter_.Draw(b, {strip.left, 0, strip.right - rightWidth - kMargin, kTitleHeight}, strip.left,
                top, {{title_, titleColour_}});
  painter_.Draw(b, strip, strip.right - rightWidth, top, {{right, s.chatColorName}});
}

// Draws from the newest line upward, skipping scrollBack_ rows at the bottom first, and stops once
// the next row would cross the area's top.
void CChatGump::DrawConversation(Bitmap& b, const Rect& area) const {
  const int lineHeight = painter_.LineHeight();
  int bottom = area.bottom;
  int skip = scrollBack_;
  for (auto line = lines_.rbegin(); line != lines_.rend() && bottom - lineHeight >= area.top;
       ++line) {
    const std::vector<ChatLine> rows = painter_.Wrap(*line, area.width());
    for (auto row = rows.rbegin(); row != rows.rend() && bottom - lineHeight >= area.top; ++row) {
      if (skip > 0) {
        --skip;
        continue;
      }
      bottom -= lineHeight;
      painter_.Draw(b, area, area.left, bottom, *row);
    }
  }
}

void CChatGump::DrawUsers(Bitmap& b, const Rect& area) const {
  const int lineHeight = painter_.LineHeight();
  int top = area.top;
  for (const auto& [user, colour] : users_) {
    // Users below the first one that does not fit are not shown.
    if (top + lineHeight > area.bottom) break;
    painter_.Draw(b, area, area.left, top, {{user, colour}});
    top += lineHeight;
  }
}

void CChatGump::OnLeftDown(int px, int py) {
  BringToFront(false);
  FocusEntry();
  // The grip is tested before the title, and the saved offsets keep the corner at the same
  // distance from the pointer so the edge does not jump at the start of a resize.
  if (px >= width - kGrip && py >= height - kGrip) {
    resizing_ = true;
    gripOffsetX_ = width - px;
    gripOffsetY_ = height - py;
  } else if (py < kTitleHeight) {
    BeginDrag(px, py);
  }
}

void CChatGump::OnCapturedMove(int px, int py) {
  if (resizing_) {
    Resize(px + gripOffsetX_, py + gripOffsetY_);
  } else {
    CGump::OnCapturedMove(px, py);
  }
}

void CChatGump::OnLeftUp(int, int) {
  resizing_ = false;
  EndDrag();
}

void CChatGump::OnRightUp(int, int py) {
  // Capture is released on any right release, but only the title strip closes the window.
  ReleaseCapture();
  if (py < kTitleHeight) Close();
}

void CChatGump::OnKey(uint32_t code) {
  // One page is the number of visible rows less one, and at least 1. A 150-pixel area with
  // 14-pixel lines gives 150 / 14 - 1 = 9. A zero step leaves the view unchanged.
  const int page = std::max(1, ConversationArea().height() / painter_.LineHeight() - 1);
  if (const int step = ScrollKeyStep(code, page, scrollBack_)) ScrollBy(step);
}

void CChatGump::OnEnter(CGump& child) {
  if (&child != entry_) return;
  // The line is copied before the field is cleared, and the view returns to the newest rows before
  // the line is sent.
  const std::u16string line = entry_->text();
  entry_->SetText(u"");
  scrollBack_ = 0;
  actions_.SendTyped(line);
}

void CChatGump::OnEscape(CGump& child) {
  if (&child == entry_) entry_->SetText(u"");
}

void CChatGump::Resize(int newWidth, int newHeight) {
  int maxWidth = kMaxSide, maxHeight = kMaxSide;
  // With a manager, the window may not run past the screen's right or bottom edge from its current
  // origin, but it is never smaller than the minimum size.
  if (manager()) {
    maxWidth = std::max(kMinWidth, manager()->screenWidth() - x);
    maxHeight = std::max(kMinHeight, manager()->screenHeight() - y);
  }
  newWidth = std::clamp(newWidth, kMinWidth, maxWidth);
  newHeight = std::clamp(newHeight, kMinHeight, maxHeight);
  if (newWidth == width && newHeight == height) return;
  // Invalidated before the size changes, so the old, larger area is repainted too. The user list
  // and entry are then shrunk to at most half the width and a third of the height.
  Invalidate();
  width = newWidth;
  height = newHeight;
  userListWidth_ = std::min(userListWidth_, width / 2);
  entryHeight_ = std::min(entryHeight_, height / 3);
  PlaceEntry();
  Redraw();
}

}  // namespace kv::gumps
