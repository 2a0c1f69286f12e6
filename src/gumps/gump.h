#pragma once
// Every window of the client, from a message box to a button inside it, is a gump: a
// picture (its own frames or a gump art) with children drawn over it. Top-level gumps
// live in the manager's list; children in their parent's list, topmost first.
//
// Deleting: a gump never deletes itself directly. Close() asks the manager, which
// destroys the gump once the input call or update that asked has returned, and clears
// every reference to it (capture, hover, focus, modal, tooltips) first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/rect.h"
#include "gumps/bitmap.h"
#include "gumps/desktop_file.h"

namespace kv::gumps {

class GumpCanvas;
class GumpManager;

class CGump {
 public:
  // An empty gump that draws its own frames (none yet).
  CGump() = default;
  // A gump of that size at (x, y) with `frameCount` cleared frames of that size.
  CGump(int x, int y, int width, int height, int frameCount = 1);
  virtual ~CGump();
  CGump(const CGump&) = delete;
  CGump& operator=(const CGump&) = delete;

  // --- Identity. The debug name is never shown; the kind names the class in
  // --echo-gumps lines and the title is the window's title or first text.
  virtual std::string_view name() const { return "normal gump"; }
  virtual std::string_view kind() const { return "CGump"; }
  virtual std::string title() const { return {}; }

  // --- Tree, hit testing and drawing (local coordinates unless said).
  // The deepest descendant under a local point, or null when the point misses.
  virtual CGump* FindAt(int x, int y, const CGump* exclude);
  virtual bool HitTest(int x, int y) const;
  // The current frame (or art), then the children bottom to top, inside `clip`
  // (screen coordinates).
  virtual void Draw(GumpCanvas& canvas, const Rect& clip);

  // --- Mouse and keyboard.
  virtual void OnLeftDown(int x, int y);
  // Releases the capture when this gump holds it.
  virtual void OnLeftUp(int x, int y);
  virtual void OnRightDown(int /*x*/, int /*y*/) {}
  virtual void OnRightUp(int /*x*/, int /*y*/) {}
  virtual void OnMouseOver(int /*x*/, int /*y*/) {}
  virtual void OnMouseLeave() {}
  // The pointer while this gump holds the capture, every tick.
  virtual void OnCapturedMove(int x, int y);
  // Every tick for the gump under the pointer and for the capture holder (at most once
  // a tick each).
  virtual void OnMouseIdle() {}
  // Characters, or kKeyBase + virtual key for navigation keys.
  virtual void OnKey(uint32_t /*code*/) {}

  // --- What children report.
  virtual void OnScroll(int /*position*/, int /*range*/) {}
  virtual void OnScrollEnd(int /*position*/, int /*range*/, CGump& /*thumb*/) {}
  virtual void OnChildCommand(CGump& /*child*/) {}
  virtual void OnTab(CGump& /*child*/) {}
  virtual void OnEnter(CGump& /*child*/) {}
  virtual void OnEscape(CGump& /*child*/) {}
  // The focus left this gump: a pending edit is committed.
  virtual void OnFocusLost() {}

  virtual void Resize(int /*width*/, int /*height*/) {}
  // The gump's record in the player's window layout, or nothing when it has none.
  virtual std::optional<DesktopRecord> DesktopRecordFor(uint32_t /*playerSerial*/) const {
    return std::nullopt;
  }
  // The gump has just been linked into a manager (as a top-level gump or inside one).
  virtual void OnAttached() {}
  // Every tick, for top-level gumps.
  virtual void Update() {}
  // Before each draw pass, for every gump: a gump that paints its picture only when it is
  // about to be shown (once for any number of changes) does it here.
  virtual void UpdatePicture() {}
  // The gump was just minimized or restored (a gump with a picture of its own for
  // each view switches it here).
  virtual void OnMinimizedChanged() {}
  // The gump was asked to close and is still linked: its last words (not said when the
  // manager tears everything down at once).
  virtual void OnClosing() {}

  // --- Type predicates.
  virtual bool AcceptsDrop() const { return false; }
  virtual bool IsInGameArea() const { return false; }
  // False: copied opaque and hit everywhere inside the rectangle.
  virtual bool IsTransparent() const { return true; }
  // False for gumps that survive a general close.
  virtual bool ClosesWithAll() const { return true; }
  virtual bool IsBark() const { return false; }
  // For barks: whether the object spoken over is a mobile or a corpse.
  virtual bool BarkOverMobile() const { return false; }
  virtual bool IsDrag() const { return false; }
  virtual bool IsMap() const { return false; }
  virtual bool IsGameAreaEdge() const { return false; }
  virtual bool IsInputGump() const { return false; }
  virtual bool IsButton() const { return false; }
  virtual bool IsThumb() const { return false; }
  virtual bool IsInputControl() const { return false; }
  virtual bool IsToggle() const { return false; }
  virtual bool IsEditList() const { return false; }
  virtual bool IsCharCreation() const { return false; }
  virtual bool IsCityChoice() const { return false; }
  virtual bool IsSign() const { return false; }
  virtual bool IsWaiting() const { return false; }
  virtual bool IsTooltip() const { return false; }
  virtual bool IsSpeechLine() const { return false; }
  virtual bool IsDeathMenu() const { return false; }
  virtual bool IsContainer() const { return false; }
  virtual bool IsPaperdoll() const { return false; }
  virtual bool IsShop() const { return false; }
  virtual bool IsStack() const { return false; }
  virtual bool IsCourse() const { return false; }
  virtual bool IsStatus() const { return false; }
  virtual bool IsSkills() const { return false; }
  virtual bool IsBook() const { return false; }
  virtual bool IsSpellbook() const { return false; }
  virtual bool IsRadar() const { return false; }
  // The chat window, and the windows and controls that belong to it.
  virtual bool IsChat() const { return false; }
  virtual bool IsChatPart() const { return false; }
  // A button shown only in its parent's minimized view (or only in the normal one).
  virtual bool InMinimizedView() const { return false; }

  // --- Operations outside the virtual table.
  // Raises the gump in its list; `byProgram` false when the user raised it.
  void BringToFront(bool byProgram = false);
  // Moves by (dx, dy) when `apply`; the rectangles before and after (children and
  // attached barks included) are added to `dirty`; with `clamp` at least 50 pixels
  // (or the whole gump, when smaller) stay on the screen on each axis.
  void Move(int dx, int dy, bool apply, Rect* dirty, bool clamp);
  void MoveTo(int x, int y);
  void Minimize();
  void Restore();
  // Asks the manager to delete the gump once the current call has returned.
  void Close();
  void ReleaseCapture();

  int LocalToScreenX(int x) const;
  int LocalToScreenY(int y) const;
  // The gump's screen rectangle at its current size (minimized size when minimized).
  Rect ScreenRect() const;
  // A band of the gump's picture opaque from side to side, in screen pixels (empty when
  // there is none): what lies under it is not drawn. Worked out once per picture; a gump
  // that draws into its frame after it is shown calls PictureChanged.
  Rect OpaqueScreenRect() const;
  void PictureChanged() const { opaqueOf_ = nullptr; }
  int shownWidth() const { return minimized ? minimizedWidth : width; }
  int shownHeight() const { return minimized ? minimizedHeight : height; }

  // --- Tree access.
  CGump* parent() const { return parent_; }
  // Topmost first.
  const std::vector<std::unique_ptr<CGump>>& children() const { return children_; }
  GumpManager* manager() const { return manager_; }
  bool closing() const { return closing_; }
  // Adds a child at the top of this gump's children; returns it.
  CGump* AddChild(std::unique_ptr<CGump> child);
  template <class T>
  T* Add(std::unique_ptr<T> child) {
    return static_cast<T*>(AddChild(std::move(child)));
  }
  // Marks the gump's screen rectangle for redrawing.
  void Invalidate() const;

  // --- Fields.
  int resultCode = 0;
  int resultFlag = 0;
  int currentFrame = 0;
  std::vector<Bitmap> frames;
  int width = 0, height = 0;
  int minimizedWidth = 0, minimizedHeight = 0;
  int x = 0, y = 0;
  // The serial of the world object the gump shows, or 0.
  uint32_t owner = 0;
  // The gump art drawn and hit-tested, or -1 when the gump draws its own frames.
  int gumpArtId = -1;
  // The gump art its own frame was made from (its tooltip's help text), or -1.
  int pictureArtId = -1;
  // The page a child belongs to (0 = every page); on a gump with pages, the page shown.
  uint8_t page = 0;
  bool minimized = false;
  bool visible = true;
  int grabX = 0, grabY = 0;
  int restoreX = 0, restoreY = 0;
  int minimizedX = 0, minimizedY = 0;
  // The slot taken in the table of minimized gumps; 0, 0 when none.
  int arrangeX = 0, arrangeY = 0;
  // The gump a bark hangs on, or null.
  CGump* attachedTo = nullptr;
  // Set by movable gumps while the left button drags them.
  bool dragging = false;

 protected:
  // Moves the gump with the pointer while dragging (movable gumps call these).
  void BeginDrag(int x, int y);
  void DragTo(int x, int y);
  void EndDrag();
  // The picture the gump shows now: its art, or its current frame; null when none.
  const Bitmap* CurrentPicture() const;

 private:
  friend class GumpManager;
  // Links the gump (and its children) into the manager.
  void Attach(GumpManager* manager, CGump* parent);
  // Removes a child from this gump's list without destroying it.
  std::unique_ptr<CGump> Detach(CGump* child);
  // Whether FindAt and Draw take this child now.
  bool ChildShown(const CGump& child) const;

  CGump* parent_ = nullptr;
  GumpManager* manager_ = nullptr;
  std::vector<std::unique_ptr<CGump>> children_;
  bool closing_ = false;
  mutable const Bitmap* opaqueOf_ = nullptr;
  mutable Rect opaqueBox_;
};

// Navigation keys reach OnKey as this plus the key's virtual-key code.
inline constexpr uint32_t kKeyBase = 0xE000;
inline constexpr uint32_t kKeyPageUp = kKeyBase + 0x21;
inline constexpr uint32_t kKeyPageDown = kKeyBase + 0x22;
inline constexpr uint32_t kKeyEnd = kKeyBase + 0x23;
inline constexpr uint32_t kKeyHome = kKeyBase + 0x24;
inline constexpr uint32_t kKeyLeft = kKeyBase + 0x25;
inline constexpr uint32_t kKeyUp = kKeyBase + 0x26;
inline constexpr uint32_t kKeyRight = kKeyBase + 0x27;
inline constexpr uint32_t kKeyDown = kKeyBase + 0x28;
inline constexpr uint32_t kKeyDelete = kKeyBase + 0x2E;
inline constexpr uint32_t kKeyBackspace = 8;
inline constexpr uint32_t kKeyTab = 9;
inline constexpr uint32_t kKeyEnter = 13;
inline constexpr uint32_t kKeyEscape = 27;

}  // namespace kv::gumps
