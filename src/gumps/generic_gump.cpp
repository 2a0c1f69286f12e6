/*
 * Shows a server-described gump. The layout is parsed once in the constructor, with art and text
 * sized through the context, and kept as a tree of elements that the mouse and keyboard handlers
 * change in place. Every change goes through Changed, which resizes the window to the elements
 * shown and marks the picture stale, and UpdatePicture repaints the single frame only when it is
 * stale. A left press records the point; the release acts on the element under that point only if
 * the release also falls inside it. Replies bundle the switches that are on and the entry texts
 * with the serial and gump id.
 */
#include "gumps/generic_gump.h"

#include <algorithm>

#include "gumps/bitmap_text.h"
#include "gumps/gump_manager.h"
#include "gumps/nine_part_background.h"

namespace kv::gumps {
namespace {

// Sizes for the layout parser come from the context's art and font. Missing art gives 0, 0, and a
// negative item id is never looked up.
class ContextSizes final : public ElementSizes {
 public:
  explicit ContextSizes(const GumpContext& context) : context_(context) {}
  Size GumpArt(int id) const override { return Of(context_.Art(id)); }
  Size ItemArt(int id) const override {
    return Of(context_.art && id >= 0 ? context_.art->ItemArt(id) : nullptr);
  }
  Size Text(std::u16string_view text) const override {
    // Text is measured in the same font and Latin-1 form that DrawElement uses, so the parsed
    // sizes match what is drawn.
    return {TextWidth(context_, GenericGump::kTextFont, Latin1FromUtf16(text)),
            FontLineMetrics(context_, GenericGump::kTextFont).height};
  }

 private:
  static Size Of(const Bitmap* b) { return b ? Size{b->width, b->height} : Size{}; }
  const GumpContext& context_;
};

// The element under a point inside one top-level node, with the list it lies in and
// its group (null at top level).
struct ElementHit {
  GumpElement* element = nullptr;
  std::vector<GumpElement>* siblings = nullptr;
  GumpElement* group = nullptr;
};

// Searches depth-first, keeping only children shown on their parent's group page. The last hit in
// a list wins, matching the later element drawn on top. A group node itself is never hit, only its
// contents.
ElementHit HitIn(GumpElement& node, std::vector<GumpElement>& siblings, GumpElement* group, int x,
                 int y) {
  ElementHit found;
  for (GumpElement& child : node.children) {
    if (!child.ShownOn(node.groupPage)) continue;
    ElementHit inner = HitIn(child, node.children, &node, x, y);
    if (inner.element) found = inner;
  }
  if (found.element) return found;
  if (node.type != ElementType::Group && node.Contains(x, y)) return {&node, &siblings, group};
  return {};
}

// This is the same test as HitIn, but it stops at the first hit, which is all HitTest needs.
bool AnyHit(const GumpElement& node, int x, int y) {
  for (const GumpElement& child : node.children) {
    if (child.ShownOn(node.groupPage) && AnyHit(child, x, y)) return true;
  }
  return node.type != ElementType::Group && node.Contains(x, y);
}

// Walks in pre-order, each node before its children. Children are filtered by their parent's
// groupPage, not by the gump's page.
template <class Fn>
void ForShown(const std::vector<GumpElement>& list, int page, Fn fn) {
  for (const GumpElement& e : list) {
    if (!e.ShownOn(page)) continue;
    fn(e);
    ForShown(e.children, e.groupPage, fn);
  }
}

// Buttons lose their pressed look everywhere, including inside groups and on hidden pages.
void ClearButtons(std::vector<GumpElement>& list) {
  for (GumpElement& e : list) {
    if (e.type == ElementType::Button) e.state = false;
    ClearButtons(e.children);
  }
}

}  // namespace

// The base starts at 1x1 with one frame; Changed then sets the real size and Paint rebuilds the
// frame at that size.
GenericGump::GenericGump(const GumpContext& context, int x0, int y0, std::string_view layout,
                         std::span<const std::u16string> texts, uint32_t serial, uint32_t gumpId,
                         ReplySink reply)
    : CGump(x0, y0, 1, 1, 1),
      context_(context),
      layout_(ParseGumpLayout(layout, texts, ContextSizes(context))),
      serial_(serial),
      gumpId_(gumpId),
      reply_(std::move(reply)) {
  Changed();
  Paint();
}

// The title is the first text element in draw order on the shown page, or empty if there is none.
std::string GenericGump::title() const {
  std::string first;
  ForShown(layout_.elements, shownPage_, [&](const GumpElement& e) {
    if (first.empty() && e.type == ElementType::Text) first = Latin1FromUtf16(e.text);
  });
  return first;
}

void GenericGump::Changed() {
  // Starting from 1 keeps the window at least 1x1 when nothing is shown.
  int right = 1;
  int bottom = 1;
  ForShown(layout_.elements, shownPage_, [&](const GumpElement& e) {
    right = std::max(right, e.x + e.width);
    bottom = std::max(bottom, e.y + e.height);
  });
  // The old area is invalidated before the resize and the new area after it, so both are redrawn.
  Invalidate();
  // For example, an element at x 4000 with width 200 gives right 4200, which is clamped to 4096.
  width = std::min(right, kMaxGumpSide);
  height = std::min(bottom, kMaxGumpSide);
  pictureStale_ = true;
  Invalidate();
}

void GenericGump::UpdatePicture() {
  if (pictureStale_) Paint();
}

void GenericGump::Paint() {
  // The frame is reallocated only when the size changed; otherwise it is cleared and reused.
  if (frames.size() != 1 || frames[0].width != width || frames[0].height != height) {
    frames.clear();
    frames.emplace_back(width, height);
  } else {
    frames[0].Clear();
  }
  Bitmap& frame = frames[0];
  ForShown(layout_.elements, shownPage_, [&](const GumpElement& e) { DrawElement(frame, e); });
  pictureStale_ = false;
  PictureChanged();
}

void GenericGump::DrawElement(Bitmap& frame, const GumpElement& e) const {
  switch (e.type) {
    case ElementType::Group:
      break;
    case ElementType::GumpPic:
    case ElementType::Button:
    case ElementType::Checkbox:
    case ElementType::Radio:
      // A pressed button or a switch that is on draws art2, otherwise art1. Missing art draws
      // nothing.
      if (const Bitmap* art = context_.Art(e.state ? e.art2 : e.art1)) {
        BlitInto(frame, *art, e.x, e.y);
      }
      break;
    case ElementType::TilePic:
      if (const Bitmap* art = context_.art ? context_.art->ItemArt(e.art1) : nullptr) {
        BlitInto(frame, *art, e.x, e.y);
      }
      break;
    case ElementType::ResizePic:
      DrawNinePartBackground(context_, e.art1, frame, {e.x, e.y, e.x + e.width, e.y + e.height});
      break;
    case ElementType::Text:
    case ElementType::TextEntry: {
      std::string text = Latin1FromUtf16(e.text);
      // The entry being edited shows an underscore as its cursor.
      if (e.type == ElementType::TextEntry && e.state) text += '_';
      const Rect box = Rect{e.x, e.y, e.x + e.width, e.y + e.height}.Intersect(
          Rect{0, 0, frame.width, frame.height});
      const int baseline = FontLineMetrics(context_, kTextFont).baseline;
      // The text starts one pixel inside its box, which is why the parser adds 2 to text and entry
      // sizes. For text, art1 is the hue.
      DrawLineInto(context_, frame, box, kTextFont, e.x + 1, e.y + 1 + baseline, uint16_t(e.art1),
                   text);
      break;
    }
  }
}

bool GenericGump::HitTest(int px, int py) const {
  for (const GumpElement& node : layout_.elements) {
    if (node.ShownOn(shownPage_) && AnyHit(node, px, py)) return true;
  }
  return false;
}

// Only one entry edits at a time, and an entry's state doubles as its editing flag. Focus is
// killed and then set so that the manager's focus moves to this gump.
void GenericGump::BeginEditing(GumpElement& entry) {
  if (activeEntry_ && activeEntry_ != &entry) activeEntry_->state = false;
  if (manager()) {
    manager()->KillFocus();
    manager()->SetFocus(this);
  }
  entry.state = true;
  activeEntry_ = &entry;
}

void GenericGump::OnLeftDown(int px, int py) {
  BringToFront(false);
  mouseDown_ = true;
  downX_ = px;
  downY_ = py;
  bool changed = false;
  // Every shown top-level node is checked, so overlapping nodes can each react to one press;
  // pressed_ keeps the last one.
  for (GumpElement& node : layout_.elements) {
    if (!node.ShownOn(shownPage_)) continue;
    GumpElement* e = HitIn(node, layout_.elements, nullptr, px, py).element;
    if (!e) continue;
    if (e->type == ElementType::Button) {
      e->state = true;
      pressed_ = e;
      changed = true;
    } else if (e->IsSwitch()) {
      // A switch changes only on release; here it just marks a press so that OnCapturedMove does
      // not drag the window.
      pressed_ = e;
    } else if (e->type == ElementType::TextEntry) {
      BeginEditing(*e);
      changed = true;
    }
  }
  if (changed) Changed();
}

void GenericGump::OnCapturedMove(int px, int py) {
  // The window drags only when the layout is movable and the press hit no button or switch. Points
  // are local, so the offset from the press point is the distance to move.
  if (layout_.movable && mouseDown_ && !pressed_ && (px != downX_ || py != downY_)) {
    Move(px - downX_, py - downY_, true, nullptr, true);
  }
}

bool GenericGump::Release(GumpElement& e, std::vector<GumpElement>& siblings, GumpElement* group,
                          int px, int py) {
  // The release must fall inside the same element the press hit; otherwise the element does
  // nothing.
  if (!e.Contains(px, py)) return false;
  switch (e.type) {
    case ElementType::Button:
      // A reply button sends the reply and closes, even if it is also marked as a page button.
      if (e.replyButton) {
        SendReply(e.id);
        Close();
        return true;
      }
      if (!e.pageButton) return false;
      // A page button inside a group flips only that group's page. For example, value 2 shows the
      // group's page 2 and leaves the gump's page alone.
      if (group) {
        group->groupPage = e.value;
      } else {
        shownPage_ = e.value;
      }
      return true;
    case ElementType::Checkbox:
      e.state = !e.state;
      return true;
    case ElementType::Radio:
      // Clicking a radio that is already on does nothing. Otherwise every radio in the same list
      // turns off, so radios exclude each other only within one group or within the top level.
      if (e.state) return false;
      for (GumpElement& other : siblings) {
        if (other.type == ElementType::Radio) other.state = false;
      }
      e.state = true;
      return true;
    default:
      return false;
  }
}

void GenericGump::OnLeftUp(int px, int py) {
  mouseDown_ = false;
  pressed_ = nullptr;
  // What takes the release is settled before any of it acts.
  std::vector<ElementHit> hits;
  for (GumpElement& node : layout_.elements) {
    if (!node.ShownOn(shownPage_)) continue;
    ElementHit hit = HitIn(node, layout_.elements, nullptr, downX_, downY_);
    if (hit.element) hits.push_back(hit);
  }
  // Pressed looks clear whether or not the release acts.
  ClearButtons(layout_.elements);
  for (const ElementHit& hit : hits) {
    // The first hit that acts stops the loop, so nothing else runs after a reply has closed the
    // gump.
    if (Release(*hit.element, *hit.siblings, hit.group, px, py)) break;
  }
  ReleaseCapture();
  if (closing()) return;  // a reply button sent the reply: the gump is done
  Changed();
}

// Any right release sends button 0 and closes the gump, unless the layout says noclose.
void GenericGump::OnRightUp(int, int) {
  ReleaseCapture();
  if (!layout_.closable) return;
  SendReply(0);
  Close();
}

void GenericGump::OnKey(uint32_t code) {
  if (!activeEntry_) return;
  std::u16string& text = activeEntry_->text;
  // Enter and Escape only end editing; they send no reply.
  if (code == kKeyEnter || code == kKeyEscape) {
    if (manager()) manager()->KillFocus();
    OnFocusLost();
    return;
  }
  if (code == kKeyBackspace || code == kKeyDelete) {
    if (text.empty()) return;
    text.pop_back();
  } else if (code == kKeyTab || (code >= kKeyEnd && code <= kKeyDown) || code < 32 ||
             code > 0xFFFF || (code >= kKeyBase && code <= kKeyBase + 0xFF)) {
    return;
  } else {
    // Typing stops at kMaxEntryLength, the same cap the parser applies to sent text.
    if (text.size() >= kMaxEntryLength) return;
    text.push_back(char16_t(code));
  }
  Changed();
}

void GenericGump::OnFocusLost() {
  if (!activeEntry_) return;
  activeEntry_->state = false;
  activeEntry_ = nullptr;
  // No resize or repaint happens once the gump is closing.
  if (!closing()) Changed();
}

void GenericGump::SendReply(uint32_t buttonId) {
  // Nothing is sent for serial 0 or when there is no sink.
  if (serial_ == 0 || !reply_) return;
  GumpReply reply;
  reply.serial = serial_;
  reply.gumpId = gumpId_;
  reply.buttonId = buttonId;
  reply.content = CollectReply(layout_.elements);
  reply_(reply);
}

}  // namespace kv::gumps
