// The size the program's windows are drawn at, chosen under Utility -> "Window Size" and kept
// in the settings file ([Display] WindowSize: 100, 125, 150 or 200 per cent, or "Automatic").
// It takes effect when the program starts: every window is drawn at that scale, with the
// sharp twice-size pictures above 100 %. The windows' own coordinates (and the spray chart's
// stored places) do not change with it.
#pragma once

#include <QSize>
#include <array>

class SettingsFile;

// The sizes offered, in per cent; Automatic is 0.
inline constexpr std::array<int, 4> kWindowSizes = {100, 125, 150, 200};
inline constexpr int kAutomaticWindowSize = 0;

// The extent of the largest feature window at 100 % (the photo album's width, the spray
// chart's height).
inline constexpr QSize kLargestFeatureWindow{700, 570};

// The stored choice; a missing or unknown value is Automatic.
int ReadWindowSize(const SettingsFile& settings);
void WriteWindowSize(SettingsFile& settings, int size);

// The largest offered size at which the largest feature window still leaves a tenth of the
// screen's available area free in both directions; 100 % when even that does not fit.
int AutomaticWindowSize(QSize available);
// The size a start-up draws at: the choice, or for Automatic the size for the screen.
int EffectiveWindowSize(int chosen, QSize available);
