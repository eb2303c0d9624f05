// The blocks of a list box's items.
#include "listbox/list_items.h"

#include <algorithm>
#include <iterator>

#include "core/expect.h"

namespace sixteen {

namespace {

// The block holding the item at index, and the item's place in it; for
// index == count, the end of the last block.
struct ItemPlace {
  std::size_t block = 0;
  std::size_t offset = 0;
};

ItemPlace Locate(const ListItems& items, int index) {
  SIXTEEN_EXPECT(!items.blocks.empty(), "a list with items has a block");
  const auto after = std::upper_bound(items.starts.begin(), items.starts.end(), index);
  const auto block = static_cast<std::size_t>(std::distance(items.starts.begin(), after) - 1);
  return {block, static_cast<std::size_t>(index - items.starts[block])};
}

// The starts of the blocks after this one move by delta.
void ShiftStarts(ListItems& items, std::size_t block, int delta) {
  for (std::size_t b = block + 1; b < items.starts.size(); ++b) items.starts[b] += delta;
}

// A full block gives its second half to a new block after it.
void SplitIfFull(ListItems& items, std::size_t block) {
  std::vector<std::string>& full = items.blocks[block];
  if (full.size() <= LIST_BLOCK_ITEMS) return;
  const auto half = static_cast<std::ptrdiff_t>(full.size() / 2);
  std::vector<std::string> second(std::make_move_iterator(full.begin() + half),
                                  std::make_move_iterator(full.end()));
  full.erase(full.begin() + half, full.end());
  const int start = items.starts[block] + static_cast<int>(half);
  const auto at = static_cast<std::ptrdiff_t>(block + 1);
  items.blocks.insert(items.blocks.begin() + at, std::move(second));
  items.starts.insert(items.starts.begin() + at, start);
}

// An empty block goes; a small one takes in the next when both fit in half
// a block, so that removals leave no trail of tiny blocks to search.
void MendAfterRemoval(ListItems& items, std::size_t block) {
  std::vector<std::string>& shrunk = items.blocks[block];
  const auto at = static_cast<std::ptrdiff_t>(block);
  if (shrunk.empty()) {
    items.blocks.erase(items.blocks.begin() + at);
    items.starts.erase(items.starts.begin() + at);
    return;
  }
  if (block + 1 >= items.blocks.size()) return;
  std::vector<std::string>& next = items.blocks[block + 1];
  if (shrunk.size() + next.size() > LIST_BLOCK_ITEMS / 2) return;
  shrunk.insert(shrunk.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
  items.blocks.erase(items.blocks.begin() + at + 1);
  items.starts.erase(items.starts.begin() + at + 1);
}

}  // namespace

const std::string& ItemAt(const ListItems& items, int index) {
  SIXTEEN_EXPECT(index >= 0 && index < items.count, "an item read lies within its list");
  const ItemPlace place = Locate(items, index);
  return items.blocks[place.block][place.offset];
}

void InsertItem(ListItems& items, int index, std::string_view text) {
  SIXTEEN_EXPECT(index >= 0 && index <= items.count, "an item inserted lies within its list or at its end");
  if (items.blocks.empty()) {
    items.blocks.emplace_back();
    items.starts.push_back(0);
  }
  const ItemPlace place = Locate(items, index);
  std::vector<std::string>& block = items.blocks[place.block];
  block.emplace(block.begin() + static_cast<std::ptrdiff_t>(place.offset), text);
  ShiftStarts(items, place.block, 1);
  ++items.count;
  SplitIfFull(items, place.block);
}

void RemoveItem(ListItems& items, int index) {
  SIXTEEN_EXPECT(index >= 0 && index < items.count, "an item removed lies within its list");
  const ItemPlace place = Locate(items, index);
  std::vector<std::string>& block = items.blocks[place.block];
  block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.offset));
  ShiftStarts(items, place.block, -1);
  --items.count;
  MendAfterRemoval(items, place.block);
}

void ReplaceItem(ListItems& items, int index, std::string_view text) {
  SIXTEEN_EXPECT(index >= 0 && index < items.count, "an item replaced lies within its list");
  const ItemPlace place = Locate(items, index);
  items.blocks[place.block][place.offset].assign(text);
}

void ClearItems(ListItems& items) { items = ListItems{}; }

}  // namespace sixteen
