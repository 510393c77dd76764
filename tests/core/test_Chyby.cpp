#include "core/Chyby.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

struct PripadHlidace {
  const char* popis;
  int predtim;  // flags raised before the watcher starts
  int behem;    // flags raised while it watches
  const std::type_info* chyba;  // nullptr: none
};

// The watcher sees only what was raised while it watched, and reports the
// invalid operation before division by zero before overflow.
TEST(HlidacFPU, JenPriznakyBehemHlidani) {
  const PripadHlidace pripady[] = {
      {"nothing", 0, 0, nullptr},
      {"raised before only", FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID, 0, nullptr},
      {"inexact and underflow are no errors", 0, FE_INEXACT | FE_UNDERFLOW, nullptr},
      {"overflow", 0, FE_OVERFLOW, &typeid(Preteceni)},
      {"division by zero before overflow", FE_INVALID, FE_OVERFLOW | FE_DIVBYZERO, &typeid(DeleniNulou)},
      {"invalid first", 0, FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID, &typeid(NeplatnaOperace)},
  };
  for (const PripadHlidace& p : pripady) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(p.predtim);
    HlidacFPU hlidac;
    std::feraiseexcept(p.behem);
    try {
      hlidac.zkontroluj();
      EXPECT_EQ(p.chyba, nullptr) << p.popis;
    } catch (const ChybaAritmetiky& e) {
      ASSERT_NE(p.chyba, nullptr) << p.popis;
      EXPECT_EQ(typeid(e), *p.chyba) << p.popis;
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace

namespace {

// The message of a conversion that stopped on a point keeps the error's own
// text as its first line, and names the point under it: its place from 1 and
// its number, a control character in the number by its code.
TEST(ChybaNaBode, TextNazyvaBod) {
  struct Pripad {
    std::size_t index;
    const char* cislo;
    const char* druhyRadek;
  };
  const Pripad pripady[] = {
      {0, "Hranice", "Převod se zastavil na 1. bodě seznamu (řádek 1 souboru) s číslem „Hranice“."},
      {41, "", "Převod se zastavil na 42. bodě seznamu (řádek 42 souboru), bod nemá číslo."},
      {2, "A\xC2\x81" "B\t", "Převod se zastavil na 3. bodě seznamu (řádek 3 souboru) s číslem „A<U+0081>B<U+0009>“."},
  };
  for (const Pripad& p : pripady) {
    const ChybaNaBode<NeplatnaOperace> chyba(NeplatnaOperace(), p.index, p.cislo);
    EXPECT_EQ(TextChyby(chyba), std::string("Invalid floating point operation\n") + p.druhyRadek) << p.cislo;
  }
}

}  // namespace

namespace {

// A quoted text keeps its letters and shows by code whatever would show as
// nothing or break the message's line, the Unicode line separators included.
TEST(ViditelneRidici, KodyMistoNeviditelnych) {
  const std::pair<const char*, const char*> pripady[] = {
      {"Plzeň 1", "Plzeň 1"},
      {"a\nb\r\tc\x7f", "a<U+000A>b<U+000D><U+0009>c<U+007F>"},
      {"\xC2\x85\xC2\xA0", "<U+0085>\xC2\xA0"},  // NEL by code, a no-break space stays
      {"x\xE2\x80\xA8y\xE2\x80\xA9z", "x<U+2028>y<U+2029>z"},
      {"\xE2\x80\xA6\xE2\x80", "\xE2\x80\xA6\xE2\x80"},  // an ellipsis, then two bytes that are no character
  };
  for (const auto& [text, ukazano] : pripady) EXPECT_EQ(ViditelneRidici(text), ukazano) << text;
}

}  // namespace
