// The Print button's drop-down of the game results and statistics windows: the games report
// (the print selection of the season's games) and the printed season book. It opens above
// the button, which sits on the window's bottom ledge.
#pragma once

#include <functional>

class ImageButton;
class WindowHost;

// Makes the drop-down of `button` (a child of its window); `gamesReport` runs the first
// entry.
void AttachPrintMenu(ImageButton* button, WindowHost& host, std::function<void()> gamesReport);
