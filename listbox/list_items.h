// The items of one list box, as many as memory allows, each of any length.
// They are kept in blocks of at most LIST_BLOCK_ITEMS, with the index of
// each block's first item, so that an insertion or a removal anywhere moves
// one block's items and adjusts the starts after it, and a read finds its
// block by a binary search: the cost of an edit stays nearly the same from
// a hundred items to a hundred thousand. Not installed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sixteen {

inline constexpr std::size_t LIST_BLOCK_ITEMS = 512;

struct ListItems {
  std::vector<std::vector<std::string>> blocks;  // none empty; in order
  std::vector<int> starts;                       // the index of each block's first item
  int count = 0;                                 // items in all blocks
};

// The item at index, 0 <= index < items.count.
const std::string& ItemAt(const ListItems& items, int index);
// Before the item at index, 0 <= index <= items.count (at the end when
// equal).
void InsertItem(ListItems& items, int index, std::string_view text);
// 0 <= index < items.count.
void RemoveItem(ListItems& items, int index);
void ReplaceItem(ListItems& items, int index, std::string_view text);
void ClearItems(ListItems& items);

}  // namespace sixteen
