/*
 * Edits the obscenity filter's words in an edit list. Word rows carry value 0, and the trailing
 * "(new)" row carries value 1. When that last row reports a command with changed text,
 * OnChildCommand turns it into a word row and appends a fresh "(new)" row. Confirm collects Words,
 * closes, and then hands the words to onSave_.
 */
#include "gumps/profanity_list_gump.h"

#include <utility>

#include "gumps/gump_manager.h"
#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 300;
constexpr int kListX = 30;
constexpr int kListY = 44;
constexpr int kListWidth = 240;
constexpr int kListHeight = 190;
// The filter compares words of at most this many characters.
constexpr int kMaxWord = 29;

}  // namespace

CProfanityListGump::CProfanityListGump(const GumpContext& context, int x0, int y0,
                                       const std::vector<std::string>& words, Saved onSave)
    : CLoginScreenGump(context, x0, y0, kWidth, kHeight), onSave_(std::move(onSave)) {
  // The background is set and drawn before the list and the buttons are added.
  SetBackground(login_art::kDialogBack);
  Redraw();
  list_ = Add(std::make_unique<CEditListGump>(context, kListX, kListY, kListWidth, kListHeight));
  list_->rowFont = login_art::kFont;
  list_->rowHue = login_art::kInkHue;
  for (const std::string& word : words) list_->AddRow(word, 0);
  list_->AddRow(kNewEntry, 1);
  AddArtButton(70, kHeight - 44, login_art::kCancel, [this] { Cancel(); });
  AddArtButton(kWidth - 110, kHeight - 44, login_art::kOkay, [this] { Confirm(); });
}

void CProfanityListGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 16, "Click to edit Profanity List", login_art::kFont, login_art::kInkHue,
        /*centred=*/true);
}

void CProfanityListGump::OnLeftDown(int px, int py) {
  CLoginScreenGump::OnLeftDown(px, py);
  BeginDrag(px, py);
}

void CProfanityListGump::OnLeftUp(int, int) { EndDrag(); }

void CProfanityListGump::OnChildCommand(CGump& child) {
  const auto& rows = list_->rows();
  // Only commands from the last row that still carries value 1 are handled.
  if (rows.empty() || &child != rows.back() || rows.back()->value != 1) return;
  CInputControlGump& row = *rows.back();
  std::string text = row.text();
  if (text == kNewEntry) return;
  // Typing went after "(new)", or rubbed part of it out: the row is the new word.
  if (text.starts_with(kNewEntry)) {
    // For example, "(new)cat" becomes "cat", while "(ne" is a prefix of "(new)" and becomes empty.
    text.erase(0, kNewEntry.size());
  } else if (std::string_view(kNewEntry).starts_with(text)) {
    text.clear();
  }
  row.value = 0;
  row.maxLength = kMaxWord;
  // The word is cut to 29 characters, and the row then takes no more.
  row.SetText(text.substr(0, kMaxWord));
  list_->AddRow(kNewEntry, 1);
  // Focus moves to the converted row so that typing goes on there.
  if (manager()) manager()->SetFocus(&row);
}

std::vector<std::string> CProfanityListGump::Words() const {
  std::vector<std::string> words;
  for (const CInputControlGump* row : list_->rows()) {
    // The "(new)" row and rows left empty are not saved.
    if (row->value == 1 || row->text().empty()) continue;
    words.push_back(row->text());
  }
  return words;
}

void CProfanityListGump::Confirm() {
  // Once the window is closing, a second Confirm does nothing, so onSave_ runs once.
  if (closing()) return;
  // Closing may delete this window at once: what it still needs is taken first.
  std::vector<std::string> words = Words();
  const auto save = onSave_;
  Close();
  save(words);
}

}  // namespace kv::gumps
