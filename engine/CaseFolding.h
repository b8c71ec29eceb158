// The program's one comparison of texts without regard to letter case: cell and turn values,
// window titles, captions and item names all compare through it. Plain C++, no toolkit.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with every letter in its case-folded form (Unicode simple case folding, so each
// character stays one character: "Ä" becomes "ä", "ß" stays "ß"). The text is UTF-8; a byte
// that starts no valid UTF-8 sequence is kept as it is.
std::string FoldCase(std::string_view text);

// True when the two texts fold to the same text: "Blau" is "BLAU", "Ä" is "ä", "ß" is not "SS".
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
