#pragma once

class QWidget;

// Keeps a window tall enough for its word-wrapped texts at its present width. A layout's minimum size leaves
// the height of wrapped lines out, so a window made narrow would otherwise cut the last lines of a hint off;
// with this the window's minimum height follows its width. Call once the window's layout is set.
void KeepWrappedTextsWhole(QWidget* window);
