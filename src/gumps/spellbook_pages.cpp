/*
 * Builds the page layout from the book's held spells. Eight index pages come first, and then page
 * 9 onward shows spells_ in order, one spell per page.
 */
#include "gumps/spellbook_pages.h"

#include <algorithm>

#include "data/spell_table.h"

namespace kv::gumps {

SpellbookPages SpellbookPages::FromAmounts(std::span<const uint16_t> amounts) {
  std::vector<int> spells;
  for (uint16_t amount : amounts) {
    // Amount 1 is spell 0; 0 and anything above kSpellCount are skipped.
    if (amount >= 1 && amount <= data::kSpellCount) spells.push_back(amount - 1);
  }
  return SpellbookPages(std::move(spells));
}

bool SpellbookPages::Holds(int spell) const {
  return std::find(spells_.begin(), spells_.end(), spell) != spells_.end();
}

std::vector<int> SpellbookPages::SpellsOfCircle(int circle) const {
  std::vector<int> found;
  for (int spell : spells_) {
    if (data::CircleOf(spell) == circle) found.push_back(spell);
  }
  return found;
}

int SpellbookPages::OpeningPage(int lastSpell) const {
  if (lastSpell < 0 || !Holds(lastSpell)) return 1;
  // A spell of circle 4 opens on SpreadStart(4) = 3, the spread showing circles 3 and 4.
  return SpreadStart(data::CircleOf(lastSpell));
}

int SpellbookPages::SpellOnPage(int page) const {
  // Page 9 maps to index 0; pages 1 to 8 give a negative index and so -1.
  const int index = page - kIndexPages - 1;
  if (index < 0 || index >= int(spells_.size())) return -1;
  return spells_[size_t(index)];
}

int SpellbookPages::PageOfSpell(int spell) const {
  auto it = std::find(spells_.begin(), spells_.end(), spell);
  if (it == spells_.end()) return 0;
  // The inverse of SpellOnPage: the third held spell (index 2) is on page 11.
  return kIndexPages + 1 + int(it - spells_.begin());
}

}  // namespace kv::gumps
