// Text files as whole lists of lines. Inside the program text is UTF-8; on
// disk it is Windows-1250 (the Czech code page) unless a byte-order mark says
// UTF-8 or UTF-16. Conversion goes through the C library's iconv.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/Definice.h"

// The lines of a file's bytes, as UTF-8. A leading EF BB BF selects UTF-8,
// FF FE UTF-16LE, FE FF UTF-16BE (the mark itself is no text); any other
// content is Windows-1250. Lines end at CR, LF or CR LF; a line end after the
// last line adds no line, so empty bytes give no line and "\r\n" one empty
// line. Throws ChybaSouboru when the bytes are not text of that encoding
// (the message names the line).
TStringList DekodujRadky(std::string_view bajty);

// The bytes of a file holding the lines: Windows-1250, no byte-order mark,
// CR LF after every line, the last one included. Throws ChybaSouboru, naming
// the line and the character, when a line holds a character that
// Windows-1250 cannot represent: nothing is ever replaced silently.
std::string ZakodujRadky(const TStringList& radky);

// Reads a whole text file into lines (see DekodujRadky). Throws ChybaSouboru
// with a Czech message naming the file when it is missing, unreadable or not
// text in its encoding.
TStringList NactiTextovySoubor(const std::filesystem::path& soubor);

// Writes the lines as a text file (see ZakodujRadky). The text goes to a
// temporary file beside the target, which replaces the target only when all
// of it was written and flushed; on any failure the old file stays whole, the
// temporary file is removed and ChybaSouboru says what went wrong, naming
// the file. A refused line writes nothing at all.
void UlozTextovySoubor(const std::filesystem::path& soubor, const TStringList& radky);
