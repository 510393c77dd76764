// Text files as whole lists of lines. Inside the program text is UTF-8; on
// disk it is Windows-1250 (the Czech code page) unless a byte-order mark says
// UTF-8 or UTF-16, or the file is UTF-8 throughout. The conversions are our
// own: every byte and character is decided here, none is replaced silently.
#pragma once

#include <filesystem>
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
// one empty line. Throws ChybaSouboru when the bytes of a marked file are not
// text of its encoding (over-long forms, surrogates, code points above
// U+10FFFF, a cut-off character): the message names the line (1-based) and
// the bytes, and it is the first such line of the file; ChybaPametiSouboru
// when memory runs out. Large inputs are decoded on all cores.
TStringList DekodujRadky(std::string_view bajty);

// The bytes of a file holding the lines: Windows-1250, no byte-order mark,
// CR LF after every line, the last one included. U+0081, U+0083, U+0088,
// U+0090 and U+0098 are written as the bytes of the same number, as Windows
// writes them, so that what DekodujRadky read saves back byte for byte.
// Throws ChybaSouboru, naming the first line at fault and the character (a
// control character by its code only), when a line holds a character that
// Windows-1250 cannot represent or is not UTF-8: nothing is ever replaced
// silently. For the same reason it refuses text whose bytes would read back
// as other text: a first line beginning like a byte-order mark ("ď»ż", "˙ţ",
// "ţ˙"), and text whose only accented letters happen to form valid UTF-8
// (such as "ČŠ"). Also when memory runs out (ChybaPametiSouboru). Large
// inputs are encoded on all cores.
std::string ZakodujRadky(const TStringList& radky);

// Reads a whole text file into lines (see DekodujRadky). Only a regular file
// (or a symbolic link to one) is read: a folder, a pipe or a device is refused
// before anything is read from it. Throws ChybaSouboru with a Czech message
// naming the file when it is missing, cannot be opened or read (saying why),
// is not text in its encoding (naming the line) or does not fit in memory
// (ChybaPametiSouboru).
TStringList NactiTextovySoubor(const std::filesystem::path& soubor);

// Writes the lines as a text file (see ZakodujRadky). A symbolic link is
// followed to the file it names, which is created when it does not exist yet;
// the link stays. The whole text is encoded before anything is written, so a
// refused line writes nothing at all. The text normally goes to a short-named
// temporary file beside the target, which gets the old file's owner, group,
// mode and extended attributes and replaces it only when all of it was
// written and flushed. Where that would lose what others see of the old file
// (see ZpusobUlozeni), or an attribute cannot be given to the new file, the
// file is overwritten in place instead: it first grows by the part of the
// text beyond its old end, flushed to the disk (cut back to its old size when
// that fails), and only then are its old bytes overwritten. Throws
// ChybaSouboru naming the file and saying what went wrong and what became of
// the file: an old file unchanged, no file created, or (only when the last
// writing of the old bytes in place fails) a file possibly written in part.
// Only a regular file is ever replaced.
void UlozTextovySoubor(const std::filesystem::path& soubor, const TStringList& radky);

// At the program's start, for the whole process: a write beyond the file
// size limit (ulimit -f) then fails with EFBIG, which a save reports like any
// other failure, instead of the signal SIGXFSZ ending the program.
void IgnorujSignalLimituVelikosti();

// How a save puts its text into the file.
enum class TZpusobUlozeni {
  Nahrazenim,  // a temporary file beside the target, renamed over it when complete
  NaMiste,     // the target itself overwritten from its start
};

// What the choice of the way depends on, of the target file (the end of any
// chain of symbolic links) and of its folder.
struct TStavCile {
  bool existuje = false;             // the target file exists
  unsigned long odkazu = 1;          // its hard links
  bool vlastnikPredatelny = true;    // a new file can be given its owner and group
  bool slozkaZapisovatelna = true;   // we may create and rename files in its folder
  bool seznamPristupu = false;       // it carries an access control list
};

// The way to save over a target in the given state. Replacement keeps the old
// file whole until the very end, so it is taken whenever the new file can be
// everything the old one was to others: always for a new file; for an existing
// one only when it has one link, no access list, an owner and group we can
// give a new file, and a folder we may write.
TZpusobUlozeni ZpusobUlozeni(const TStavCile& stav);
