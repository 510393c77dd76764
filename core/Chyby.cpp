/*
 * Gives the program's errors their texts, watches the floating-point status flags, and turns a
 * caught exception into the Czech text the user is shown. TextChyby checks for a file location
 * first, then a point location, then a failed allocation, and otherwise uses what(). HlidacFPU and
 * ZkontrolujPriznakyFPU share the floating-point status flags: the constructor clears them, and a
 * later check throws for the first raised flag. Citace and PopisBodu quote user text through
 * ViditelneRidici.
 */
#include "core/Chyby.h"

#include <cfenv>
#include <cstdio>
#include <new>

ChybaKonverze::ChybaKonverze(const std::string& text)
    : Chyba("'" + text + "' is not a valid floating point value") {}

ChybaIndexu::ChybaIndexu(long long index)
    : Chyba("List index out of bounds (" + std::to_string(index) + ")") {}

ChybaRozsahu::ChybaRozsahu() : Chyba("Range check error") {}

NeplatnaOperace::NeplatnaOperace() : ChybaAritmetiky("Invalid floating point operation") {}

DeleniNulou::DeleniNulou() : ChybaAritmetiky("Floating point division by zero") {}

Preteceni::Preteceni() : ChybaAritmetiky("Floating point overflow") {}

HlidacFPU::HlidacFPU() {
  // Clearing stores and loads the whole floating-point environment, which
  // costs more than many a computation it watches; clear flags need none.
  if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

bool HlidacFPU::bezChyby() const { return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) == 0; }

void ZkontrolujPriznakyFPU() {
  const int priznaky = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (priznaky & FE_INVALID) throw NeplatnaOperace();
  if (priznaky & FE_DIVBYZERO) throw DeleniNulou();
  if (priznaky & FE_OVERFLOW) throw Preteceni();
}

bool ChybiPamet(const std::exception& chyba) {
  return dynamic_cast<const std::bad_alloc*>(&chyba) || dynamic_cast<const std::length_error*>(&chyba) ||
         dynamic_cast<const ChybaPametiSouboru*>(&chyba);
}

std::string PopisBodu(const MistoVSeznamu& misto) {
  // Index counts from 0, while both the place in the list and the file's line count from 1; index
  // 11 gives "12".
  const std::string poradi = std::to_string(misto.Index() + 1);
  const std::string bod = "Převod se zastavil na " + poradi + ". bodě seznamu (řádek " + poradi + " souboru)";
  if (misto.Cislo().empty()) return bod + ", bod nemá číslo.";
  return bod + " s číslem " + Citace(misto.Cislo()) + ".";
}

std::string TextChyby(const std::exception& chyba) {
  // The file location's Popis already names the line and the fault, so it replaces what()
  // entirely.
  if (const auto* misto = dynamic_cast<const MistoVSouboru*>(&chyba)) return misto->Popis();
  // The parentheses build a std::string first, since what() + "\n" alone would add two pointers.
  if (const auto* bod = dynamic_cast<const MistoVSeznamu*>(&chyba)) return chyba.what() + ("\n" + PopisBodu(*bod));
  if (ChybiPamet(chyba))
    return "Na tuto akci není dost paměti: byla ukončena a data načtená nebo uložená dříve zůstala beze změny.";
  return chyba.what();
}

std::string Citace(std::string_view text) { return "„" + ViditelneRidici(text) + "“"; }

std::string ViditelneRidici(std::string_view text) {
  std::string vysledek;
  vysledek.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    unsigned kod;
    // C0 controls and DEL are single bytes, so the byte is its own code.
    if (c < 0x20 || c == 0x7F) {
      kod = c;
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      kod = static_cast<unsigned char>(text[++i]);  // U+0080 .. U+009F
    } else if (c == 0xE2 && text.substr(i + 1, 2) == "\x80\xA8") {
      kod = 0x2028;
      i += 2;
    } else if (c == 0xE2 && text.substr(i + 1, 2) == "\x80\xA9") {
      kod = 0x2029;
      i += 2;
    } else {
      vysledek += text[i];
      continue;
    }
    char znak[16];
    // %04X pads to four hex digits: 0x1B prints as "<U+001B>".
    std::snprintf(znak, sizeof znak, "<U+%04X>", kod);
    vysledek += znak;
  }
  return vysledek;
}
