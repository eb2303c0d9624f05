// Start-up services and resource files: InitToolkit, picture files with
// ShowPicture, and what becomes of a file that is missing or unusable.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace sixteen {

// Resets the pointer, prints the mode message when printFlag != 0, loads
// the pointer shape, check.bsv and the colour map ("Default.MAP" for an
// empty name, ".MAP" appended to a name without a dot), writes the 16 DAC
// registers and shows the pointer at the centre.
void InitToolkit(std::string_view mapName, int16_t printFlag);

// Draws the caption's "u.bsv" (up == 1) or "d.bsv" picture at (x, y). A
// picture file is read when first shown and kept until the reset; each show
// looks at the file's size, times and inode, and reads it again when they
// changed, so a file replaced on disk is seen and a vanished one reported.
void ShowPicture(int16_t x, int16_t y, int16_t w, int16_t h, std::string_view caption,
                 int16_t up);

// A start-up or picture file that is missing or unusable goes to the file
// failure handler, with the file's name and the reason. When the handler
// returns, the toolkit carries on without what the file holds: a colour
// map's colours are not written, the markers stay empty, a picture is not
// drawn. With no handler installed the failure is only shown
// (ShowFileNotFound); the session installs one that also ends the program.
using FileFailureHandler = std::function<void(std::string_view name, std::string_view reason)>;
void SetFileFailureHandler(FileFailureHandler handler);
// "File not found" at the text cursor, with the pointer taken off so that
// none of it stays on the text, and the name and the reason on stderr.
void ShowFileNotFound(std::string_view name, std::string_view reason);

}  // namespace sixteen
