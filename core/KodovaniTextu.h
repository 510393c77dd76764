// Text as lines and as the bytes of a file. Inside the program text is UTF-8;
// on disk it is Windows-1250 (the Czech code page) unless a byte-order mark
// says UTF-8 or UTF-16, or the file is UTF-8 throughout. The conversions are
// our own: every byte and character is decided here, none is replaced
// silently.
#pragma once

#include <string>
#include <string_view>

#include "core/Definice.h"

// The lines of a file's bytes, as UTF-8. A leading EF BB BF selects UTF-8,
// FF FE UTF-16LE, FE FF UTF-16BE (the mark itself is no text). Without a mark
// the bytes are UTF-8 when they are valid UTF-8 throughout and hold at least
// one multi-byte character, otherwise Windows-1250, whose five undefined bytes
// (81, 83, 88, 90, 98) read as the control characters U+0081 ... of the same
// number, as Windows reads them. Lines end at CR, LF or CR LF; a line end
// after the last line adds no line, so empty bytes give no line and "\r\n"
// one empty line. znacka, when given, gets the name of the encoding that a
// byte-order mark selected ("UTF-8", "UTF-16LE", "UTF-16BE"), empty for none.
// Throws ChybaSouboru when the bytes of a marked file are not text of its
// encoding (over-long forms, surrogates, code points above U+10FFFF, a
// cut-off character): the message names the line (1-based) and the bytes,
// and it is the first such line of the file. Also when the bytes end with
// zero bytes (UTF-16: a zero unit, or a last odd zero byte), which a save
// killed while it grew the file leaves behind: after any such error before
// them, the message names the line where they begin and their count. And
// when bytes without a mark are most likely UTF-16 without it, which read as
// Windows-1250 would be text with a zero byte between its characters: in the
// first 64 KiB before any zeros at the end, at least four and at least half
// of the bytes at odd offsets (UTF-16LE) or at even ones (UTF-16BE) are zero
// and at the other offsets at most a sixteenth as many, and the zeros at the
// end are none, or in UTF-16LE the one high byte of the last character
// (whose message this one replaces). The message names the encoding and says
// how to save the file so that it reads. Throws ChybaPametiSouboru when
// memory runs out. Large inputs are decoded on all cores.
TStringList DekodujRadky(std::string_view bajty, std::string* znacka = nullptr);

// The bytes of a file holding the lines: Windows-1250, no byte-order mark,
// CR LF after every line, the last one included. U+0081, U+0083, U+0088,
// U+0090 and U+0098 are written as the bytes of the same number, as Windows
// writes them, so that what DekodujRadky read saves back byte for byte.
// Throws ChybaSouboru, naming the first line at fault and the character (a
// control character by its code only), when a line holds a character that
// Windows-1250 cannot represent or is not UTF-8: nothing is ever replaced
// silently. For the same reason it refuses text whose bytes would read back
// as other text: a first line beginning like a byte-order mark ("ď»ż", "˙ţ",
// "ţ˙"), text whose only accented letters happen to form valid UTF-8 (such
// as "ČŠ"), and text with so many U+0000 that its bytes would be taken for
// UTF-16 without a mark (see DekodujRadky). Also when memory runs out
// (ChybaPametiSouboru). Large inputs are encoded on all cores.
std::string ZakodujRadky(const TStringList& radky);
