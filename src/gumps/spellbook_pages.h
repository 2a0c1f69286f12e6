#pragma once
// The pages of a spellbook: eight index pages, one per circle listing the spells the
// book holds, then one page per held spell. A spread shows two pages and always starts
// on an odd page.
#include <cstdint>
#include <span>
#include <vector>

namespace kv::gumps {

class SpellbookPages {
 public:
  static constexpr int kIndexPages = 8;

  SpellbookPages() = default;
  // Spell numbers (0 to 63) in the book's order.
  explicit SpellbookPages(std::vector<int> spells) : spells_(std::move(spells)) {}
  // From the amounts of the book's items (spell number + 1); amounts outside 1 to 64
  // carry no spell and are skipped.
  static SpellbookPages FromAmounts(std::span<const uint16_t> amounts);

  const std::vector<int>& spells() const { return spells_; }
  bool Holds(int spell) const;
  // The held spells of a circle (1 to 8), in the book's order.
  std::vector<int> SpellsOfCircle(int circle) const;

  int LastPage() const { return kIndexPages + int(spells_.size()); }
  static int SpreadStart(int page) { return page > 1 && page % 2 == 0 ? page - 1 : page; }
  // The index page of the last spell's circle, rounded down to a spread's first page,
  // when the book holds that spell; else page 1.
  int OpeningPage(int lastSpell) const;
  // The spell a spell page shows, or -1 (an index page or beyond the last page).
  int SpellOnPage(int page) const;
  // The page that shows the spell, or 0 when the book does not hold it.
  int PageOfSpell(int spell) const;

 private:
  std::vector<int> spells_;
};

}  // namespace kv::gumps
