// The crack of the bat played with the splash and the about box.
#pragma once

#include <functional>

// Starts the sound and returns at once; a machine without sound plays nothing.
void PlayBatSound();

// While set, PlayBatSound calls the player instead of sounding (the tests count the plays
// this way). An empty function restores the sound.
void SetBatSoundPlayer(std::function<void()> player);
