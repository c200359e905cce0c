// One seeded run of random input into the real main window: sample files in a folder of the run's
// own, the editor's questions answered from the same random stream, and mouse, key and menu
// events played one at a time through the window system's input path, as a user's would come.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>

// Plays events steps of seed into a new main window, then closes it; step tells which step is
// being played. Returns the number played: fewer when the window closed itself (File, Exit).
int PlayRandomRun(uint32_t seed, int events, const std::filesystem::path& folder, std::atomic<int>& step);
