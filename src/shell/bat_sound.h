// The crack of the bat played with the splash and the about box.
#pragma once

// Starts the sound and returns at once; a machine without sound plays nothing.
void PlayBatSound();
