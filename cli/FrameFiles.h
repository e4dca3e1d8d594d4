#pragma once
// The files that frames writes, frame-000.png, frame-001.png, ... (or .bmp),
// and those an earlier run left in the folder, which must not mix with new ones.
#include "cli/FormatOptions.h"

#include <string>
#include <vector>

namespace spinnaroo {

// "frame-007.png": the file of frame `index`, counted from 0.
std::string FrameFileName(int index, TFrameFileFormat format);

// The frame files of either format in `dir`, sorted; none where it does not exist.
std::vector<std::string> FrameFilesIn(const std::string& dir);

// Raises EFOpenError naming `dir`, its frame files and --overwrite when it holds any.
void RefuseEarlierFrames(const std::string& dir);
// Removes the frame files of `dir`, and nothing else.
void RemoveEarlierFrames(const std::string& dir);

} // namespace spinnaroo
