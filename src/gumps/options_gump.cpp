/*
 * Runs the options window. It copies the host's settings into a draft, builds a row per layout
 * control on page tab index + 1, and shows one tab at a time by setting its own page. Child
 * commands and thumb moves go through RowOf to the owning row, which updates the draft. The two
 * filter check boxes are first checked against modal password dialogs. Confirm hands the draft to
 * the host, and Paint draws the tabs, heading, labels and row values of the shown tab.
 */
#include "gumps/options_gump.h"

#include <algorithm>
#include <utility>

#include "config/option_tables.h"
#include "config/value_types.h"
#include "gumps/bitmap_text.h"
#include "gumps/filter_pw_gump.h"
#include "gumps/gump_manager.h"
#include "gumps/login_art.h"
#include "gumps/options_controls.h"
#include "gumps/profanity_list_gump.h"
#include "gumps/waiting_gump.h"

namespace kv::gumps {
namespace {

constexpr int kLabelX = 40;
constexpr int kControlX = 260;
constexpr int kHeadingY = 60;
constexpr int kFirstRow = 82;
constexpr int kRowStep = 20;
// A row whose bottom would pass this is dropped: 82 + 20i + 20 <= 318 holds up to i = 10, so a tab
// holds at most 11 rows.
constexpr int kLastRowBottom = 318;
constexpr int kButtonsY = 334;
constexpr int kTabStripY = 380;
constexpr int kTabY = 386;
constexpr int kTabsLeft = 10;
constexpr int kTabWidth = 90;
constexpr int kTabHeight = 28;
constexpr std::string_view kProfanityLink = "Click to edit Profanity List";
constexpr std::string_view kPasswordIncorrect = "Password incorrect!";
constexpr std::string_view kPasswordsDiffer = "Passwords did not match!";

// Example: row 3 starts at 82 + 60 = 142.
int RowTop(int rowIndex) { return kFirstRow + rowIndex * kRowStep; }

}  // namespace

COptionsGump::COptionsGump(const GumpContext& context, int x0, int y0, OptionsHost& host,
                           OptionsLayout layout)
    : CLoginScreenGump(context, x0, y0, kWidth, kHeight),
      host_(host),
      layout_(std::move(layout)),
      draft_(host.CurrentSettings()) {
  SetBackground(kBackgroundArt);
  // The rows must exist before ShowTab, which redraws them.
  AddControls();
  const int tabs = int(layout_.tabs.size());
  // Each tab is at most 90 wide; when the tabs don't fit, the window width less 20 is split evenly
  // between them.
  const int step = tabs > 0 ? std::min(kTabWidth, (kWidth - 2 * kTabsLeft) / tabs) : kTabWidth;
  for (int i = 0; i < tabs; ++i) {
    const int left = kTabsLeft + i * step;
    // Page 0 keeps the tab hot areas on every page.
    AddHotArea(*this, left, kTabY, step, kTabHeight, 0, [this, i] { ShowTab(i); });
  }
  AddArtButton(270, kButtonsY, kOkayArt, [this] { Confirm(); });
  AddArtButton(360, kButtonsY, kCancelArt, [this] { Cancel(); });
  ShowTab(0);
}

COptionsGump::~COptionsGump() = default;

void COptionsGump::AddControls() {
  for (size_t t = 0; t < layout_.tabs.size(); ++t) {
    int rowIndex = 0;
    for (const OptionControl& control : layout_.tabs[t].controls) {
      // Uses break rather than continue: once a tab is full, its remaining controls are dropped.
      if (RowTop(rowIndex) + kRowStep > kLastRowBottom) break;
      auto row =
          MakeOptionRow(context(), *this, control, int(t) + 1, kControlX, RowTop(rowIndex), draft_);
      // A control with no row takes no row slot.
      if (!row) continue;
      if (control.key == "ObscenityFilter") {
        profanityTab_ = int(t);
        // Reset to -1 so that the link is placed after the loop, in the slot after the tab's last
        // row.
        profanityRow_ = -1;
      }
      rows_.push_back(std::move(row));
      ++rowIndex;
    }
    if (profanityTab_ == int(t) && profanityRow_ < 0) {
      profanityRow_ = rowIndex;
      const int width = TextWidth(context(), login_art::kFont, kProfanityLink);
      AddHotArea(*this, kLabelX, RowTop(rowIndex), std::max(width, 20), kRowStep - 2, int(t) + 1,
                 [this] { OpenProfanityList(); });
    }
  }
}

void COptionsGump::ShowTab(int index) {
  // An out-of-range index falls back to the first tab.
  if (index < 0 || index >= int(layout_.tabs.size())) index = 0;
  tab_ = index;
  // Matches the page numbers the rows were given.
  page = uint8_t(index + 1);
  Redraw();
}

OptionRow* COptionsGump::RowOf(const CGump& control) {
  for (const auto& row : rows_) {
    if (row->Owns(control)) return row.get();
  }
  return nullptr;
}

void COptionsGump::OnChildCommand(CGump& child) {
  OptionRow* row = RowOf(child);
  if (!row) return;
  const std::string& key = row->control().key;
  const std::optional<bool> ticked = row->Ticked();
  // Unticking the obscenity filter while the password is on is undone at once; the filter is
  // cleared only after the right password is given.
  if (ticked && config::EqualsIgnoreCase(key, "ObscenityFilter") && !*ticked && draft_.filterPWOn) {
    row->SetTicked(true);
    AskPassword([row, this] {
      draft_.obscenityFilter = false;
      row->SetTicked(false);
    });
    return;
  }
  if (ticked && config::EqualsIgnoreCase(key, "FilterPWOn")) {
    // The box always shows the draft state until a dialog succeeds. Ticking asks for a new
    // password, and unticking asks for the current one.
    row->SetTicked(draft_.filterPWOn);
    if (*ticked) {
      ChoosePassword(*row);
    } else if (draft_.filterPWOn) {
      AskPassword([row, this] {
        draft_.filterPWOn = false;
        row->SetTicked(false);
      });
    }
    return;
  }
  row->Changed(&child, draft_);
  Redraw();
}

void COptionsGump::OnScroll(int, int) {
  // The thumb being dragged holds the capture.
  if (CGump* thumb = manager() ? manager()->capture() : nullptr) ThumbMoved(*thumb);
}

void COptionsGump::OnScrollEnd(int, int, CGump& thumb) { ThumbMoved(thumb); }

void COptionsGump::ThumbMoved(CGump& thumb) {
  // A capture that no row owns is ignored.
  if (OptionRow* row = RowOf(thumb)) {
    row->Changed(&thumb, draft_);
    Redraw();
  }
}

void COptionsGump::OnLeftDown(int px, int py) {
  // The base class handles the press before the drag starts.
  CLoginScreenGump::OnLeftDown(px, py);
  BeginDrag(px, py);
}

void COptionsGump::OnLeftUp(int, int) { EndDrag(); }

void COptionsGump::Tell(std::string_view text) {
  if (manager()) OpenModalMessage(*manager(), text);
}

template <class Then>
void COptionsGump::OpenPasswordDialog(CFilterPWGump::Kind kind, Then then) {
  if (!manager()) return;
  // The dialog's callback holds only a weak_ptr to alive_, so once alive_ is gone it does nothing
  // instead of calling into this window.
  std::weak_ptr<int> alive = alive_;
  auto dialog = std::make_unique<CFilterPWGump>(
      context(), x + (kWidth - 300) / 2, y + 110, kind,
      [alive, then = std::move(then)](std::string_view password, std::string_view repeated) {
        if (!alive.expired()) then(password, repeated);
      });
  auto* opened = static_cast<CFilterPWGump*>(manager()->OpenModal(std::move(dialog)));
  opened->FocusFirst();
}

void COptionsGump::AskPassword(std::function<void()> onRight) {
  OpenPasswordDialog(CFilterPWGump::Kind::Ask, [this, onRight = std::move(onRight)](
                                                   std::string_view typed, std::string_view) {
    // Compares with the draft's password, so a password chosen earlier in the same session counts
    // before Confirm.
    if (typed != draft_.filterPassword) {
      Tell(kPasswordIncorrect);
      return;
    }
    onRight();
    Redraw();
  });
}

void COptionsGump::ChoosePassword(OptionRow& row) {
  OpenPasswordDialog(CFilterPWGump::Kind::Choose,
                     [this, &row](std::string_view password, std::string_view repeated) {
                       if (password != repeated) {
                         Tell(kPasswordsDiffer);
                         return;
                       }
                       // Only matching entries set the password and turn the filter on.
                       draft_.filterPassword = std::string(password);
                       draft_.filterPWOn = true;
                       row.SetTicked(true);
                       Redraw();
                     });
}

void COptionsGump::OpenProfanityList() {
  if (!manager()) return;
  // Captures the host rather than this window, so the save does not go through the options window.
  OptionsHost* host = &host_;
  auto list = std::make_unique<CProfanityListGump>(
      context(), x + (kWidth - 300) / 2, y + 40, host_.ProfanityWords(),
      [host](const std::vector<std::string>& words) { host->SaveProfanityWords(words); });
  auto* opened = static_cast<CProfanityListGump*>(manager()->OpenModal(std::move(list)));
  opened->FocusFirst();
}

void COptionsGump::Confirm() {
  // Stops a second apply while the window is already closing.
  if (closing()) return;
  host_.ApplyOptions(draft_);
  Close();
}

// Returns the first row with this exact key; returns null if that row is not a check box.
CToggleControlGump* COptionsGump::CheckBoxFor(std::string_view key) const {
  for (const auto& row : rows_) {
    if (row->control().key == key) return row->checkBox();
  }
  return nullptr;
}

CThumbGump* COptionsGump::SliderFor(std::string_view key) const {
  for (const auto& row : rows_) {
    if (row->control().key == key) return row->slider();
  }
  return nullptr;
}

void COptionsGump::Paint(Bitmap& frame) const {
  if (const Bitmap* strip = context().Art(kTabStripArt)) BlitInto(frame, *strip, 0, kTabStripY);
  const int tabs = int(layout_.tabs.size());
  const int step = tabs > 0 ? std::min(kTabWidth, (kWidth - 2 * kTabsLeft) / tabs) : kTabWidth;
  const int lineHeight = FontLineMetrics(context(), login_art::kFont).height;
  for (int i = 0; i < tabs; ++i) {
    const int left = kTabsLeft + i * step;
    // The selected tab uses the art after kTabArt.
    if (const Bitmap* art = context().Art(kTabArt + (i == tab_ ? 1 : 0))) {
      BlitInto(frame, *art, left, kTabY);
    }
    Label(frame, left + step / 2, kTabY + (kTabHeight - lineHeight) / 2,
          layout_.tabs[size_t(i)].name, login_art::kFont,
          i == tab_ ? login_art::kInkHue : login_art::kPanelHue, true);
  }
  // With no tabs, tab_ would index nothing.
  if (tabs == 0) return;
  const OptionTab& shown = layout_.tabs[size_t(tab_)];
  Label(frame, kWidth / 2, kHeadingY, shown.heading, login_art::kFont, login_art::kPanelHue, true);
  for (const auto& row : rows_) {
    // Only rows on the shown tab's page are drawn.
    if (row->page() != tab_ + 1) continue;
    // A label longer than its column is cut short rather than run under the control.
    const Rect column{kLabelX, row->top(), kControlX - 8, row->top() + kRowStep};
    if (context().fonts && context().fonts->Font(login_art::kFont))
      DrawLineInto(context(), frame, column, login_art::kFont, kLabelX,
                   row->top() + FontLineMetrics(context(), login_art::kFont).baseline,
                   login_art::kPanelHue, row->control().label);
    row->Paint(frame, draft_);
  }
  if (profanityTab_ == tab_) {
    // The link is drawn in the row slot reserved for it in AddControls.
    Label(frame, kLabelX, RowTop(profanityRow_), kProfanityLink, login_art::kFont,
          login_art::kChosenHue);
  }
}

}  // namespace kv::gumps

namespace kv::gumps {

// Brings an options window that is not closing to the front instead of opening a second one.
// Otherwise it parses the layout anew and opens the window centred, with its corner clamped to at
// least 0.
CGump* OpenOptionsGump(GumpManager& manager) {
  const GumpContext& context = manager.context();
  for (const auto& gump : manager.gumps()) {
    if (gump->kind() == "COptionsGump" && !gump->closing()) {
      gump->BringToFront(true);
      return gump.get();
    }
  }
  if (!context.options) return nullptr;
  OptionsLayout layout = ParseOptionsLayout(context.options->OptionsTexts(), config::IsOptionKey);
  const int x = std::max(0, (manager.screenWidth() - COptionsGump::kWidth) / 2);
  const int y = std::max(0, (manager.screenHeight() - COptionsGump::kHeight) / 2);
  auto* gump = manager.Add(
      std::make_unique<COptionsGump>(context, x, y, *context.options, std::move(layout)));
  gump->FocusFirst();
  return gump;
}

}  // namespace kv::gumps
