// The to-do list's form and its run, apart from main so that its tests
// can drive it.
#pragma once

#include <string>

#include <sixteen/sixteen.h>

namespace todo {

enum : sixteen::WidgetId {
  MENU_BAR = 1,
  FILE_MENU = 2,
  EDIT_MENU = 3,
  OPEN_ITEM = 11,
  SAVE_ITEM = 12,
  SAVE_AS_ITEM = 13,
  QUIT_ITEM = 14,
  CHANGE_ITEM = 21,
  REMOVE_ITEM = 22,
  LIST = 30,
  ENTRY = 31,  // what Add puts in the list
  ADD_BUTTON = 32,
  STATUS = 33,  // the file's name and the count, "*" when changed since
};

// Everything main does once the session is open. The file boxes start in
// folder ("" for the current one).
void RunTodo(const std::string& folder);

}  // namespace todo
