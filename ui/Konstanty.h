// The settings dialog "Nastavení": the twenty parameter fields, their texts,
// the parameter file written from them and read into them.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "core/Definice.h"

// The texts of the twenty fields, Edit1 .. Edit20 at indices 0 .. 19.
using TTextyPoli = std::array<std::string, 20>;

// The field texts of a parameter set: Edit7 and Edit18 (the scale changes)
// as 13-decimal text, the others as general number text.
TTextyPoli TextyParametru(const TParametry& parametry);

// Reads the field texts, Edit1 first, into `novy` (dots turned into commas,
// then read as numbers). Stops at the first text that is no number and
// returns false; `novy` then holds the fields read before it.
bool CtiTextyParametru(const TTextyPoli& texty, TParametry& novy);

// "Nastavit": when every text is a number and the set they give passes
// NevhodneParametry, it becomes `parametry` whole and the answer is true;
// otherwise `parametry` keeps all its values and the answer is false.
bool NastavZTextu(const TTextyPoli& texty, TParametry& parametry);

// The twenty lines of a parameter file: the field texts exactly as they
// stand, in the file order (a_wgs, b_wgs, a_bessel, b_bessel, ferro, the key
// Bessel to WGS84 as translations, rotations, scale change, the key WGS84 to
// Bessel likewise, ohrada).
TStringList RadkySouboruParametru(const TTextyPoli& texty);

// The name with its extension replaced by ".txt": the extension runs from the
// last dot after the last path separator; a name without one gets ".txt".
std::filesystem::path SPriponouTxt(const std::filesystem::path& jmeno);

// Writes the field texts as a parameter file under the picked name with its
// extension forced to ".txt", replacing a file of that name (safely: an old
// file stays whole when the writing fails). Throws ChybaSouboru.
void UlozSouborParametru(const std::filesystem::path& zvolene, const TTextyPoli& texty);

// Reads a parameter file into a scratch set and returns it: the caller's set
// changes only when the whole file was read. Throws ChybaSouboru when the file
// cannot be read, ChybaIndexu or ChybaKonverze when it is no parameter file.
TParametry NactiSouborParametru(const std::filesystem::path& soubor);
