#pragma once

// Keys that move around, leave or modify rather than change the text of an edit (arrows, Tab, Home, End,
// page keys, Esc, Enter, the modifier keys and the function keys).
bool IsNavigationKey(int key);
