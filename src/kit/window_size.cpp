/*
 * Reads, writes and resolves the window-size choice against the offered list. A stored value
 * outside that list reads back as Automatic, and writing an unoffered size stores the Automatic
 * word instead. EffectiveWindowSize uses the same test, so all three agree on what counts as a
 * real choice.
 */
#include "kit/window_size.h"

#include <algorithm>

#include "kit/settings_file.h"

namespace {

const QString kSection = QStringLiteral("Display");
const QString kKey = QStringLiteral("WindowSize");
const QString kAutomatic = QStringLiteral("Automatic");

bool Offered(int size) {
    return std::find(kWindowSizes.begin(), kWindowSizes.end(), size) != kWindowSizes.end();
}

}  // namespace

int ReadWindowSize(const SettingsFile& settings) {
    const int size = settings.ReadInteger(kSection, kKey, kAutomaticWindowSize);
    return Offered(size) ? size : kAutomaticWindowSize;
}

void WriteWindowSize(SettingsFile& settings, int size) {
    if (Offered(size)) {
        settings.WriteInteger(kSection, kKey, size);
    } else {
        settings.WriteString(kSection, kKey, kAutomatic);
    }
}

int AutomaticWindowSize(QSize available) {
    int chosen = kWindowSizes.front();
    // Sizes are tried in ascending order and the last that fits wins. For a 1280x800 area, 125
    // fits (height 712500 <= 720000) but 150 does not (855000), giving 125.
    for (const int size : kWindowSizes) {
        // Whole-pixel sums, so that a screen of exactly the needed size counts as fitting.
        const bool fits =
            kLargestFeatureWindow.width() * size * 10 <= available.width() * 9 * 100 &&
            kLargestFeatureWindow.height() * size * 10 <= available.height() * 9 * 100;
        if (fits) chosen = size;
    }
    return chosen;
}

int EffectiveWindowSize(int chosen, QSize available) {
    return Offered(chosen) ? chosen : AutomaticWindowSize(available);
}
