#include "core/TextovySoubor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <iconv.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/Chyby.h"
#include "core/SeznamBodu.h"
#include "tests/PomuckyTestu.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class Soubory : public ::testing::Test {
 protected:
  void SetUp() override {
    slozka_ = testy::NovaSlozka(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    std::error_code chyba;
    fs::permissions(slozka_, fs::perms::owner_all, fs::perm_options::add, chyba);
    fs::remove_all(slozka_, chyba);
  }
  fs::path Cesta(const std::string& jmeno) const { return slozka_ / jmeno; }
  static void Zapis(const fs::path& cesta, const std::string& bajty) {
    std::ofstream(cesta, std::ios::binary) << bajty;
  }
  static std::string Precti(const fs::path& cesta) {
    std::ifstream soubor(cesta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(soubor), {});
  }
  std::set<std::string> Obsah() const { return ObsahSlozky(slozka_); }
  static std::set<std::string> ObsahSlozky(const fs::path& slozka) {
    std::set<std::string> jmena;
    for (const auto& polozka : fs::directory_iterator(slozka)) jmena.insert(polozka.path().filename());
    return jmena;
  }
  fs::path slozka_;
};

// The message of the ChybaSouboru that f throws, or "(nic)" when it throws none.
std::string Zprava(const std::function<void()>& f) {
  try {
    f();
  } catch (const ChybaSouboru& e) {
    return e.what();
  }
  return "(nic)";
}

// UTF-16 bytes made by hand, so that the test does not lean on the converter it tests.
std::string Utf16(const std::u16string& text, bool le) {
  std::string bajty = le ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t c : text) {
    const char nizsi = static_cast<char>(c & 0xFF), vyssi = static_cast<char>(c >> 8);
    bajty += le ? nizsi : vyssi;
    bajty += le ? vyssi : nizsi;
  }
  return bajty;
}

// The C library's converter, an independent reference for the code pages.
std::string Iconv(const char* z, const char* na, const std::string& text) {
  const iconv_t cd = iconv_open(na, z);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string vysledek(text.size() * 4 + 16, '\0');
  char* vstup = const_cast<char*>(text.data());
  char* vystup = vysledek.data();
  std::size_t zbyva = text.size(), misto = vysledek.size();
  const std::size_t r = iconv(cd, &vstup, &zbyva, &vystup, &misto);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv");
  vysledek.resize(vysledek.size() - misto);
  return vysledek;
}

struct Kodovani {
  const char* nazev;
  std::string bajty;
};

TEST_F(Soubory, StejneBodyZeVsechKodovani) {
  const Kodovani soubory[] = {
      {"UTF-8 s BOM", "\xEF\xBB\xBF" "\xC5\xBD\xC4\x8F\xC3\xA1r1 1.5 2,25 3\r\nH\xC5\xAFrka -4 5 6\r\n"},
      {"UTF-8 bez BOM", "\xC5\xBD\xC4\x8F\xC3\xA1r1 1.5 2,25 3\r\nH\xC5\xAFrka -4 5 6\r\n"},
      {"UTF-16LE s BOM", Utf16(u"Žďár1 1.5 2,25 3\r\nHůrka -4 5 6\r\n", true)},
      {"UTF-16BE s BOM", Utf16(u"Žďár1 1.5 2,25 3\nHůrka -4 5 6", false)},
      {"Windows-1250", "\x8E\xEF\xE1r1 1.5 2,25 3\r\nH\xF9rka -4 5 6\n"},
  };
  const std::vector<TBod> ocekavane = {{"Žďár1", 1.5L, 2.25L, 3.0L}, {"Hůrka", -4.0L, 5.0L, 6.0L}};
  for (const auto& k : soubory) {
    const fs::path cesta = Cesta("body.txt");
    Zapis(cesta, k.bajty);
    TSeznam seznam;
    seznam.NactiSeznam(NactiTextovySoubor(cesta));
    EXPECT_EQ(seznam.body, ocekavane) << k.nazev;
  }
}

struct Radky {
  std::string bajty;
  TStringList radky;
};

TEST(DekodujRadky, KonceRadku) {
  const Radky pripady[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      // A second line end at the end of the file makes an empty line.
      {"a\r\n\r\n", {"a", ""}},
      {"a\n\n", {"a", ""}},
      {"a\r\r\n", {"a", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF" "a\r\n", {"a"}},
      {Utf16(u"a\r\nb\r\n", true), {"a", "b"}},
      {Utf16(u"a\rb", false), {"a", "b"}},
      {Utf16(u"\r\n\r", false), {"", ""}},
  };
  for (const auto& p : pripady) EXPECT_EQ(DekodujRadky(p.bajty), p.radky) << p.bajty;
}

// Without a byte-order mark: UTF-8 when the bytes are valid UTF-8 throughout
// and hold a character beyond ASCII, Windows-1250 otherwise.
TEST(DekodujRadky, Utf8BezZnackyRozpoznana) {
  const Radky pripady[] = {
      // What editors write today.
      {"Bod-\xC4\x8D" "1 1000000 700000 300 Plze\xC5\x88\r\n", {"Bod-č1 1000000 700000 300 Plzeň"}},
      {"A 1 2 3 pozn\xC3\xA1mka\nB 4 5 6 \xE2\x82\xAC\n", {"A 1 2 3 poznámka", "B 4 5 6 €"}},
      {"\xF0\x9F\x98\x80", {"😀"}},
      // Czech Windows-1250 words: a small accented letter is a lead byte
      // followed by an ASCII letter, never valid UTF-8.
      {"Plze\xF2 1 2 3\r\n\xC8\xE1slav 4 5 6\r\n\xD8\xED\xE8\x61ny 7 8 9\r\n",
       {"Plzeň 1 2 3", "Čáslav 4 5 6", "Říčany 7 8 9"}},
      {"\x9E\x6C\x75\x9D\x6F\x75\xE8\x6B\xFD", {"žluťoučký"}},
      // One Windows-1250 line makes the whole file Windows-1250, UTF-8 lines included.
      {"Bod-\xC4\x8D" "1 1 2 3\r\nPlze\xF2 4 5 6\r\n", {"Bod-ÄŤ1 1 2 3", "Plzeň 4 5 6"}},
      {"\xC4\x8D\r\n\x81", {"ÄŤ", "\u0081"}},
      // Forms that strict UTF-8 refuses leave the file Windows-1250.
      {"\xC0\x80", {"Ŕ€"}},
      {"\xED\xA0\x80", {"í\u00A0€"}},
      {"\xF4\x90\x80\x80", {"ô\u0090€€"}},
      {"\xC5\xBD\xEF\xBB", {"Ĺ˝ď»"}},
      // Upper-case pairs alone can form UTF-8: Č and Š are U+020A to it.
      {"\xC8\x8A 1 2 3", {"Ȋ 1 2 3"}},
      // ASCII reads the same either way.
      {"A 1 2 3\r\n", {"A 1 2 3"}},
  };
  for (const auto& p : pripady) EXPECT_EQ(DekodujRadky(p.bajty), p.radky) << p.bajty;
}

// Every byte of Windows-1250 as the C library reads it, and back; the five
// bytes the code page leaves undefined as Windows reads and writes them, as
// the control characters of the same number.
TEST(DekodujRadky, KazdyBajtWindows1250) {
  for (unsigned bajt = 0x80; bajt < 0x100; ++bajt) {
    const std::string jeden(1, static_cast<char>(bajt));
    const bool nedefinovany = bajt == 0x81 || bajt == 0x83 || bajt == 0x88 || bajt == 0x90 || bajt == 0x98;
    const std::string ocekavany =
        nedefinovany ? std::string{static_cast<char>(0xC2), static_cast<char>(bajt)} : Iconv("WINDOWS-1250", "UTF-8", jeden);
    EXPECT_EQ(DekodujRadky(jeden), TStringList{ocekavany}) << bajt;
    EXPECT_EQ(ZakodujRadky({ocekavany}), jeden + "\r\n") << bajt;
  }
}

TEST(DekodujRadky, NeplatnyTextHlasiRadekABajt) {
  struct Pripad {
    std::string bajty;
    std::string zprava;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const Pripad pripady[] = {
      {bom + "a\nb\nc\xC3(\n", "řádek 3 není platný text v kódování UTF-8 (bajt 0xC3)"},
      {bom + "a\r\n\x80", "řádek 2 není platný text v kódování UTF-8 (bajt 0x80)"},
      // Over-long forms.
      {bom + "A\xC0\x80 1 2 3", "řádek 1 není platný text v kódování UTF-8 (bajt 0xC0)"},
      {bom + "\xC1\xBF", "řádek 1 není platný text v kódování UTF-8 (bajt 0xC1)"},
      {bom + "\xE0\x80\xAF", "řádek 1 není platný text v kódování UTF-8 (bajt 0xE0)"},
      {bom + "\xF0\x80\x80\xAF", "řádek 1 není platný text v kódování UTF-8 (bajt 0xF0)"},
      // Surrogates, UTF-8 encoded.
      {bom + "x\r\xED\xA0\x80", "řádek 2 není platný text v kódování UTF-8 (bajt 0xED)"},
      {bom + "\xED\xBF\xBF", "řádek 1 není platný text v kódování UTF-8 (bajt 0xED)"},
      // Above U+10FFFF, and the five- and six-byte forms.
      {bom + "\xF4\x90\x80\x80", "řádek 1 není platný text v kódování UTF-8 (bajt 0xF4)"},
      {bom + "\xF7\xBF\xBF\xBF", "řádek 1 není platný text v kódování UTF-8 (bajt 0xF7)"},
      {bom + "\xF8\x88\x80\x80\x80", "řádek 1 není platný text v kódování UTF-8 (bajt 0xF8)"},
      {bom + "\xFC\x84\x80\x80\x80\x80", "řádek 1 není platný text v kódování UTF-8 (bajt 0xFC)"},
      {bom + "\xFF", "řádek 1 není platný text v kódování UTF-8 (bajt 0xFF)"},
      // A character cut off by a line end or by the end of the file.
      {bom + "\xE2\x82\n", "řádek 1 není platný text v kódování UTF-8 (bajt 0xE2)"},
      {bom + "a\n\n\xF0\x9F\x98", "řádek 3 není platný text v kódování UTF-8 (bajt 0xF0)"},
      // UTF-16: an odd byte at the end, lone surrogates.
      {Utf16(u"a\r\n", true) + "b", "řádek 2 není platný text v kódování UTF-16LE (bajt 0x62)"},
      {std::string("\xFE\xFF\xD8\x00\x00\x61", 6), "řádek 1 není platný text v kódování UTF-16BE (bajty 0xD8 0x00)"},
      {Utf16(u"a\n\xDC00", true), "řádek 2 není platný text v kódování UTF-16LE (bajty 0x00 0xDC)"},
      {Utf16(u"a\n\n\xD83D", false), "řádek 3 není platný text v kódování UTF-16BE (bajty 0xD8 0x3D)"},
      {Utf16(u"\xD83D\xD83D\xDE00", true), "řádek 1 není platný text v kódování UTF-16LE (bajty 0x3D 0xD8)"},
  };
  for (const auto& p : pripady) EXPECT_EQ(Zprava([&] { DekodujRadky(p.bajty); }), p.zprava) << p.bajty;
  // A pair of surrogates is one character.
  EXPECT_EQ(DekodujRadky(Utf16(u"\xD83D\xDE00\r\n", false)), TStringList{"😀"});
}

// Random lines of Czech text with random line ends, large enough to be
// decoded in chunks on several threads.
struct VelkyText {
  TStringList radky;
  std::string utf8;  // the lines, each with its line end
};

VelkyText NahodneRadky(std::size_t bajtu, unsigned semeno) {
  static const char* const kSlova[] = {"Plzeň", "Čáslav", "Říčany", "žluťoučký", "kůň", "1234567,890", "-745123.25",
                                       "Bod", "§", "€", "x", "Ústí", "ď", "ŠŽ", "\t", " ", "   "};
  static const char* const kKonce[] = {"\r\n", "\n", "\r"};
  std::mt19937 nahoda(semeno);
  VelkyText text;
  std::string konec;
  while (text.utf8.size() < bajtu) {
    std::string radek;
    for (auto slov = nahoda() % 8; slov > 0; --slov) radek += kSlova[nahoda() % std::size(kSlova)];
    // A CR and a LF that follows it are one line end: an empty line ended by
    // a LF would merge with the CR before it.
    std::string novy = kKonce[nahoda() % 3];
    if (konec == "\r" && radek.empty() && novy == "\n") novy = "\r\n";
    konec = novy;
    text.utf8 += radek + konec;
    text.radky.push_back(std::move(radek));
  }
  return text;
}

TEST(DekodujRadky, VelkySouborPoKusechStejneJakoCely) {
  for (unsigned semeno = 1; semeno <= 3; ++semeno) {
    const VelkyText text = NahodneRadky(3'000'000 + semeno * 77'777, semeno);
    EXPECT_EQ(DekodujRadky(Iconv("UTF-8", "WINDOWS-1250", text.utf8)), text.radky) << "Windows-1250";
    EXPECT_EQ(DekodujRadky(text.utf8), text.radky) << "UTF-8 bez BOM";
    EXPECT_EQ(DekodujRadky("\xEF\xBB\xBF" + text.utf8), text.radky) << "UTF-8";
    EXPECT_EQ(DekodujRadky("\xFF\xFE" + Iconv("UTF-8", "UTF-16LE", text.utf8)), text.radky) << "UTF-16LE";
    EXPECT_EQ(DekodujRadky("\xFE\xFF" + Iconv("UTF-8", "UTF-16BE", text.utf8)), text.radky) << "UTF-16BE";
  }
  // A file of lone CRs has nowhere to be cut.
  EXPECT_EQ(DekodujRadky(std::string(2'000'000, '\r')), TStringList(2'000'000, ""));
}

// In a file of a million lines the surveyor is told the first bad line, in
// file order, wherever it lies.
TEST(DekodujRadky, PrvniChybnyRadekMilionovehoSouboru) {
  const std::string radek = "Bod-1 1234567,890 745123,456 312,123\r\n";
  for (const std::vector<std::size_t>& chybne :
       {std::vector<std::size_t>{999'999, 1'000'000}, {1}, {500'001, 999'999}}) {
    std::string bajty = "\xEF\xBB\xBF";
    TStringList radky(1'000'000, "Bod-1 1234567,890 745123,456 312,123");
    bajty.reserve(radek.size() * 1'000'000 + 3);
    for (std::size_t i = 1; i <= 1'000'000; ++i) {
      if (std::find(chybne.begin(), chybne.end(), i) != chybne.end()) {
        bajty += "Bod-\xC0\xAF 1 2 3\r\n";
        radky[i - 1] = "Bod-Ж 1 2 3";
      } else {
        bajty += radek;
      }
    }
    const std::string cislo = std::to_string(chybne.front());
    EXPECT_EQ(Zprava([&] { DekodujRadky(bajty); }), "řádek " + cislo + " není platný text v kódování UTF-8 (bajt 0xC0)");
    EXPECT_EQ(Zprava([&] { ZakodujRadky(radky); }),
              "řádek " + cislo + " („Bod-Ж 1 2 3“) obsahuje znak „Ж“ (U+0416), který kódování Windows-1250 neumí zapsat");
  }
}

// A save in place killed while it grows the file leaves the old text
// followed by zero bytes: the file is refused, naming the line where they
// begin, and never read as the old points alone.
TEST(DekodujRadky, NulovePrebytkyNaKonciOdmitnuty) {
  struct Pripad {
    std::string bajty;
    std::string zprava;
  };
  const std::string nuly4(4, '\0'), bom = "\xEF\xBB\xBF";
  const auto konci = [](int radek, const std::string& bajtu) {
    return "řádek " + std::to_string(radek) + " končí nulovými bajty (" + bajtu +
           " 0x00 až do konce souboru), jaké zanechá přerušené ukládání";
  };
  const auto jen = [](int radek, const std::string& bajtu) {
    return "řádek " + std::to_string(radek) + " obsahuje jen nulové bajty (" + bajtu +
           " 0x00 až do konce souboru), jaké zanechá přerušené ukládání";
  };
  const Pripad pripady[] = {
      // Windows-1250.
      {"a 1 2 3\r\nb 4 5 6\r\n" + nuly4, jen(3, "4 bajty")},
      {"a 1 2 3\r\nb 4 5 6" + std::string(5, '\0'), konci(2, "5 bajtů")},
      {"P\xF8\xEDli\x9A 1 2 3\n" + std::string(1, '\0'), jen(2, "1 bajt")},
      {"a 1 2 3\r" + nuly4, jen(2, "4 bajty")},
      {std::string(4096, '\0'), jen(1, "4096 bajtů")},
      // UTF-8, with and without its mark; the mark alone is no line.
      {bom + "Žďár 1 2 3\r\n" + nuly4, jen(2, "4 bajty")},
      {"Žďár 1 2 3" + nuly4, konci(1, "4 bajty")},
      {bom + nuly4, jen(1, "4 bajty")},
      // UTF-16: whole zero units, and an odd zero byte at the end; the zero
      // byte of a character before them is not one of them.
      {Utf16(u"a 1 2 3\r\n", true) + nuly4, jen(2, "4 bajty")},
      {Utf16(u"a 1 2 3\r\nb", true) + std::string(3, '\0'), konci(2, "3 bajty")},
      {Utf16(u"a\nb", false) + std::string(2, '\0'), konci(2, "2 bajty")},
      {Utf16(u"\u0100", false) + std::string(1, '\0'), konci(1, "1 bajt")},
      {Utf16(u"", true) + nuly4, jen(1, "4 bajty")},
      // A line that cannot be decoded before them is the first error.
      {bom + "a\n\xC3(\n" + nuly4, "řádek 2 není platný text v kódování UTF-8 (bajt 0xC3)"},
  };
  for (const auto& p : pripady) EXPECT_EQ(Zprava([&] { DekodujRadky(p.bajty); }), p.zprava) << p.bajty;

  // Zero bytes that text or a line end follows stay in their lines, as any
  // control character does.
  EXPECT_EQ(DekodujRadky(std::string("a\0\0 1 2 3\r\n\0\0\r\n", 15)),
            (TStringList{std::string("a\0\0 1 2 3", 9), std::string(2, '\0')}));
  EXPECT_EQ(DekodujRadky(Utf16(u"a\r\n", true)), TStringList{"a"});

  // In a text decoded in chunks the line is counted over all of them.
  const VelkyText text = NahodneRadky(3'000'000, 5);
  EXPECT_EQ(Zprava([&] { DekodujRadky(text.utf8 + std::string(100'000, '\0')); }),
            jen(static_cast<int>(text.radky.size()) + 1, "100000 bajtů"));
}

// UTF-16 text without its byte-order mark: read as Windows-1250 it would be
// text with a zero byte between its characters, so it is refused, and the
// message says what the file most likely is instead of blaming a save.
std::string Utf16BezZnacky(const std::u16string& text, bool le) { return Utf16(text, le).substr(2); }

std::string ZpravaUtf16(const std::string& kodovani) {
  return "soubor je nejspíš text v kódování " + kodovani +
         " bez značky kódování (BOM); uložte ho se značkou, nebo v kódování Windows-1250 či UTF-8";
}

TEST(DekodujRadky, Utf16BezZnackyOdmitnut) {
  struct Pripad {
    std::string bajty;
    std::string kodovani;
  };
  const std::u16string dvaBody =
      u"P1 3976989.7736 890726.9414 4891042.9182\r\nP2 3974883.9416 893864.4311 4892030.2233\r\n";
  const std::string bajtyBE = Utf16BezZnacky(u"a 1 2 3\r\nb 4 5 ř", false);
  const Pripad pripady[] = {
      {Utf16BezZnacky(dvaBody, true), "UTF-16LE"},
      {Utf16BezZnacky(dvaBody, false), "UTF-16BE"},
      // One short line without a line end.
      {Utf16BezZnacky(u"a 1 2 3", true), "UTF-16LE"},
      {Utf16BezZnacky(u"a 1 2 3", false), "UTF-16BE"},
      // Czech letters beyond U+00FF have no zero byte; the rest still do.
      {Utf16BezZnacky(u"Žďár 1 2 3\r\nPříliš žluťoučký kůň 4 5 6\r\n", true), "UTF-16LE"},
      // A last character cut off leaves an odd number of bytes.
      {bajtyBE.substr(0, bajtyBE.size() - 1), "UTF-16BE"},
      {Utf16BezZnacky(u"a 1 2 3\r\n", true) + "b", "UTF-16LE"},
  };
  for (const auto& p : pripady) EXPECT_EQ(Zprava([&] { DekodujRadky(p.bajty); }), ZpravaUtf16(p.kodovani)) << p.bajty;

  // A large file, decoded in chunks.
  const VelkyText text = NahodneRadky(3'000'000, 7);
  EXPECT_EQ(Zprava([&] { DekodujRadky(Iconv("UTF-8", "UTF-16LE", text.utf8)); }), ZpravaUtf16("UTF-16LE"));
  EXPECT_EQ(Zprava([&] { DekodujRadky(Iconv("UTF-8", "UTF-16BE", text.utf8)); }), ZpravaUtf16("UTF-16BE"));
}

// Zero bytes that are not every other byte of the text keep the file what it
// was: a save's zeros at the end are refused as such, zeros inside lines stay.
TEST(DekodujRadky, OjedineleNulyNejsouUtf16) {
  struct Pripad {
    std::string bajty;
    std::string zprava;
  };
  const auto zbytek = [](int radek, bool jen, const std::string& bajtu) {
    return "řádek " + std::to_string(radek) + (jen ? " obsahuje jen nulové bajty (" : " končí nulovými bajty (") +
           bajtu + " 0x00 až do konce souboru), jaké zanechá přerušené ukládání";
  };
  // The start of Windows-1250 text over old UTF-16 points that end with
  // konec, and so many zeros.
  const auto prerusene = [](bool le, const std::u16string& konec, std::size_t nul) {
    const std::string stare = Utf16(u"a 1 2 3\r\nb 4 5 6\r\nc 7 8 9\r\nd 1 2 3" + konec, le);
    const std::string zacatek = "N 1 2 3\r\n";
    return zacatek + stare.substr(zacatek.size()) + std::string(nul, '\0');
  };
  const Pripad pripady[] = {
      {"P\xF8\xEDli\x9A 1 2 3\r\nb 4 5 6\r\n" + std::string(4096, '\0'), zbytek(3, true, "4096 bajtů")},
      {"\xC5\xBD\xC4\x8F\xC3\xA1r 1 2 3\r\nH\xC5\xAFrka 4 5 6" + std::string(5, '\0'), zbytek(2, false, "5 bajtů")},
      {std::string("Bod\0 1 2 3\r\n", 12) + std::string(4, '\0'), zbytek(2, true, "4 bajty")},
      // With its mark UTF-16 is read as it says.
      {Utf16(u"a 1 2 3\r\nb 4 5 6\r\n", true) + std::string(4, '\0'), zbytek(3, true, "4 bajty")},
      // Too short to tell from Windows-1250 with zeros in it: three zero
      // bytes or fewer before the end are read as before.
      {Utf16BezZnacky(u"ab", true), zbytek(1, false, "1 bajt")},
      // A save in place over a UTF-16 file with its mark, killed while it
      // wrote the new text: its start has replaced the mark, the old text
      // and the zeros follow.
      {prerusene(true, u"\r\n", 2), zbytek(10, true, "3 bajty")},
      {prerusene(false, u"\r\n", 2), zbytek(10, true, "2 bajty")},
      // An old file one byte shorter than the new text grows by one zero:
      // in UTF-16BE, or at an even offset, it is no high byte of UTF-16LE.
      {prerusene(false, u"\r\n", 1), zbytek(10, true, "1 bajt")},
      {prerusene(true, u" ř", 1), zbytek(8, false, "1 bajt")},
      // UTF-16 without its mark followed by zeros cannot be told from the
      // files above, and it keeps the message of an interrupted save too.
      {Utf16BezZnacky(u"a 1 2 3\r\nb 4 5 6\r\n", true) + std::string(4096, '\0'), zbytek(5, true, "4097 bajtů")},
  };
  for (const auto& p : pripady) EXPECT_EQ(Zprava([&] { DekodujRadky(p.bajty); }), p.zprava) << p.bajty;

  const Radky radky[] = {
      {std::string("Bod\0 1 2 3\r\nB 4 5 6\r\n", 21), {std::string("Bod\0 1 2 3", 10), "B 4 5 6"}},
      // A zero in every line, always at an odd offset, yet far from every other byte.
      {std::string("A\0 1 2 3\r\nB\0 4 5 6\r\nC\0 7 8 9\r\nD\0 1 2 3\r\nE\0 4 5 6\r\n", 50),
       {std::string("A\0 1 2 3", 8), std::string("B\0 4 5 6", 8), std::string("C\0 7 8 9", 8),
        std::string("D\0 1 2 3", 8), std::string("E\0 4 5 6", 8)}},
      // Zeros at every offset, as in binary numbers, are no UTF-16.
      {std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04", 13), {std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04", 13)}},
  };
  for (const auto& r : radky) EXPECT_EQ(DekodujRadky(r.bajty), r.radky) << r.bajty;
}

// Lines holding U+0000, which a file read as UTF-8 or Windows-1250 may give,
// would save as bytes that the next load takes for UTF-16 without its mark:
// refused like any text that would read back as other text.
TEST(ZakodujRadky, NulyJakoUtf16Odmitnuty) {
  const auto zprava = [](int radek, const std::string& citace, const std::string& kodovani) {
    return "text obsahuje tolik řídicích znaků U+0000 (první na řádku " + std::to_string(radek) + ", „" + citace +
           "“), že by se při čtení souboru vzal za text " + kodovani;
  };
  // In UTF-8 the zeros lie at both parities; é takes one byte in
  // Windows-1250, and then they are all odd.
  const std::string utf8("x\0\xC3\xA9\0x\0\xC3\xA9\0x\0\xC3\xA9", 14);
  const TStringList radky = DekodujRadky(utf8);
  ASSERT_EQ(radky, TStringList{utf8});
  EXPECT_EQ(Zprava([&] { ZakodujRadky(radky); }),
            zprava(1, "x<U+0000>é<U+0000>x<U+0000>é<U+0000>x<U+0000>é", "UTF-16LE"));
  EXPECT_EQ(Zprava([&] { ZakodujRadky({"A 1 2 3", std::string("\0a\0b\0c\0d\0e", 10)}); }),
            zprava(2, "<U+0000>a<U+0000>b<U+0000>c<U+0000>d<U+0000>e", "UTF-16LE"));
  EXPECT_EQ(Zprava([&] { ZakodujRadky({std::string("\0a\0b\0c\0d", 8)}); }),
            zprava(1, "<U+0000>a<U+0000>b<U+0000>c<U+0000>d", "UTF-16BE"));
  // A stray one saves as it was read.
  EXPECT_EQ(ZakodujRadky({std::string("Bod\0 1 2 3", 10), "B 4 5 6"}), std::string("Bod\0 1 2 3\r\nB 4 5 6\r\n", 21));
}

// The reason reads on from the name of the file.
TEST_F(Soubory, Utf16BezZnackyRadiJakSouborNacist) {
  const fs::path cesta = Cesta("u.txt");
  Zapis(cesta, Iconv("UTF-8", "UTF-16LE",
                     "P1 3976989.7736 890726.9414 4891042.9182\r\nP2 3974883.9416 893864.4311 4892030.2233\r\n"));
  EXPECT_EQ(Zprava([&] { NactiTextovySoubor(cesta); }),
            "Soubor „" + cesta.string() +
                "“ nelze načíst: soubor je nejspíš text v kódování UTF-16LE bez značky kódování (BOM); uložte ho se "
                "značkou, nebo v kódování Windows-1250 či UTF-8.");
}

// Which encoding a byte-order mark selected, for messages about the file.
TEST(DekodujRadky, HlasiZnackuKodovani) {
  const std::pair<std::string, std::string> pripady[] = {
      {"a\r\n", ""},
      {"\xC5\xBD\r\n", ""},
      {"\xEF\xBB\xBF\r\n", "UTF-8"},
      {Utf16(u"\r\n", true), "UTF-16LE"},
      {Utf16(u"\r\n", false), "UTF-16BE"},
  };
  for (const auto& [bajty, kodovani] : pripady) {
    std::string znacka = "?";
    EXPECT_EQ(DekodujRadky(bajty, &znacka).size(), 1u);
    EXPECT_EQ(znacka, kodovani) << bajty;
  }
}

TEST(ZakodujRadky, Windows1250ACrLfZaKazdymRadkem) {
  EXPECT_EQ(ZakodujRadky({}), "");
  // The bytes of a byte-order mark anywhere but at the very start are text.
  EXPECT_EQ(ZakodujRadky({" ď»ż", "˙ţ", "ţ˙ď»ż"}), " \xEF\xBB\xBF\r\n\xFF\xFE\r\n\xFE\xFF\xEF\xBB\xBF\r\n");
  EXPECT_EQ(ZakodujRadky({"ď»"}), "\xEF\xBB\r\n");
  EXPECT_EQ(ZakodujRadky({""}), "\r\n");
  EXPECT_EQ(ZakodujRadky({"Příliš žluťoučký kůň", "", "§ € „x“"}),
            "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n\r\n\xA7 \x80 \x84x\x93\r\n");
  // Upper-case pairs are fine next to any letter that keeps the file from
  // being UTF-8.
  EXPECT_EQ(ZakodujRadky({"ČŠ 1 2 3", "č"}), "\xC8\x8A 1 2 3\r\n\xE8\r\n");
}

TEST(ZakodujRadky, VelkySouborPoKusechStejneJakoPoRadcich) {
  const VelkyText text = NahodneRadky(3'000'000, 11);
  std::string ocekavane;
  for (const std::string& radek : text.radky) ocekavane += Iconv("UTF-8", "WINDOWS-1250", radek) + "\r\n";
  EXPECT_EQ(ZakodujRadky(text.radky), ocekavane);
}

struct Nezapsatelne {
  TStringList radky;
  std::string zprava;
};

TEST(ZakodujRadky, ZnakMimoWindows1250JeOdmitnut) {
  const Nezapsatelne pripady[] = {
      {{"A 1 2 3", "Ж1   1,000"},
       "řádek 2 („Ж1   1,000“) obsahuje znak „Ж“ (U+0416), který kódování Windows-1250 neumí zapsat"},
      {{"Bod😀 1 2 3"}, "řádek 1 („Bod😀 1 2 3“) obsahuje znak „😀“ (U+1F600), který kódování Windows-1250 neumí zapsat"},
      // No look-alike in place of a letter the code page lacks.
      {{"Å"}, "řádek 1 („Å“) obsahuje znak „Å“ (U+00C5), který kódování Windows-1250 neumí zapsat"},
      // A control character shows as nothing: the message gives its code.
      {{"A 1 2 3", "B\u0085\u0081\t1 2 3"},
       "řádek 2 („B<U+0085><U+0081><U+0009>1 2 3“) obsahuje řídicí znak U+0085, který kódování Windows-1250 neumí "
       "zapsat"},
      // A line end inside a line would move every later line one down.
      {{"6378137", "6378137\n6356752.3142"},
       "řádek 2 („6378137<U+000A>6356752.3142“) obsahuje znak konce řádku (U+000A), který by ho při čtení souboru "
       "rozdělil"},
      {{"0,0000035610256\r"},
       "řádek 1 („0,0000035610256<U+000D>“) obsahuje znak konce řádku (U+000D), který by ho při čtení souboru "
       "rozdělil"},
      {{"a\xC3"}, "řádek 1 („a\xC3“) není platný text UTF-8"},
      {{"a", "\xED\xA0\x80"}, "řádek 2 („\xED\xA0\x80“) není platný text UTF-8"},
      // Windows-1250 text whose bytes begin like a byte-order mark would be
      // read back as another encoding.
      {{"ď»żĹĄCkola   4,000", "B"},
       "řádek 1 („ď»żĹĄCkola   4,000“) začíná znaky „ď»ż“, které by se při čtení souboru vzaly za značku "
       "kódování UTF-8"},
      {{"˙ţA 1 2 3"}, "řádek 1 („˙ţA 1 2 3“) začíná znaky „˙ţ“, které by se při čtení souboru vzaly za značku "
                      "kódování UTF-16LE"},
      {{"ţ˙"}, "řádek 1 („ţ˙“) začíná znaky „ţ˙“, které by se při čtení souboru vzaly za značku kódování UTF-16BE"},
      // So would text whose only accented letters form valid UTF-8.
      {{"A 1 2 3", "ČŠ 1 2 3", "ŘŽ 1 2 3"},
       "řádek 2 („ČŠ 1 2 3“) obsahuje znaky „ČŠ“, které by se při čtení souboru vzaly za text UTF-8"},
      {{"x ěŠŠ"}, "řádek 1 („x ěŠŠ“) obsahuje znaky „ěŠŠ“, které by se při čtení souboru vzaly za text UTF-8"},
      // An undefined byte after a letter's can make UTF-8 too: Č and U+0081 are U+0201.
      {{"Č\u0081 1 2 3"},
       "řádek 1 („Č<U+0081> 1 2 3“) obsahuje znaky „Č<U+0081>“, které by se při čtení souboru vzaly za text UTF-8"},
  };
  for (const auto& p : pripady) EXPECT_EQ(Zprava([&] { ZakodujRadky(p.radky); }), p.zprava);
}

// ---------------------------------------------------------------------------
// Reading files

TEST_F(Soubory, NactiJenObycejnySoubor) {
  const fs::path roura = Cesta("roura.txt"), odkaz = Cesta("odkaz.txt"), chybi = Cesta("neni.txt");
  ASSERT_EQ(::mkfifo(roura.c_str(), 0600), 0);
  fs::create_symlink(roura, odkaz);
  struct Pripad {
    fs::path cesta;
    std::string zprava;
  };
  // Refused at once: a pipe without a writer would wait for ever, and
  // /dev/zero would fill the memory.
  const Pripad pripady[] = {
      {slozka_, "nelze přečíst: je to složka."},
      {roura, "nelze přečíst: je to roura (FIFO), ne obyčejný soubor."},
      {odkaz, "nelze přečíst: je to roura (FIFO), ne obyčejný soubor."},
      {"/dev/zero", "nelze přečíst: je to zařízení, ne obyčejný soubor."},
      {"/dev/null", "nelze přečíst: je to zařízení, ne obyčejný soubor."},
      {chybi, "nelze otevřít: soubor nebo složka neexistuje."},
      {Cesta("neni") / "body.txt", "nelze otevřít: soubor nebo složka neexistuje."},
  };
  for (const auto& p : pripady) {
    EXPECT_EQ(Zprava([&] { NactiTextovySoubor(p.cesta); }), "Soubor „" + p.cesta.string() + "“ " + p.zprava);
  }
}

TEST_F(Soubory, NeplatnySouborJmenujeSouborRadekABajt) {
  const fs::path cesta = Cesta("spatny.txt");
  Zapis(cesta, "\xEF\xBB\xBF" "a\r\n\xF8\x88\x80\x80\x80");
  EXPECT_EQ(Zprava([&] { NactiTextovySoubor(cesta); }),
            "Soubor „" + cesta.string() + "“ nelze načíst: řádek 2 není platný text v kódování UTF-8 (bajt 0xF8).");
}

// A file that a save in place grew and then left: its old text, then the
// zeros the file grew by. Its points are not read as if it were whole.
TEST_F(Soubory, SouborSNulamiNaKonciJeOdmitnut) {
  const fs::path cesta = Cesta("body.txt");
  UlozTextovySoubor(cesta, {"1 1000 2000 300", "2 1001 2001 301"});
  fs::resize_file(cesta, fs::file_size(cesta) + 4096);
  std::string znacka = "?";
  EXPECT_EQ(Zprava([&] { NactiTextovySoubor(cesta, &znacka); }),
            "Soubor „" + cesta.string() + "“ nelze načíst: řádek 3 obsahuje jen nulové bajty (4096 bajtů 0x00 až do "
            "konce souboru), jaké zanechá přerušené ukládání.");
  fs::resize_file(cesta, fs::file_size(cesta) - 4096);
  EXPECT_EQ(NactiTextovySoubor(cesta, &znacka), (TStringList{"1 1000 2000 300", "2 1001 2001 301"}));
  EXPECT_EQ(znacka, "");
}

// Each byte Windows-1250 leaves undefined, in a point number, in a field the
// program ignores and among accented letters: the file's points save back
// byte for byte.
TEST_F(Soubory, NedefinovaneBajtySeUloziZpet) {
  for (const char bajt : {'\x81', '\x83', '\x88', '\x90', '\x98'}) {
    const std::string b(1, bajt);
    const std::string bajty = "A" + b + "B   1   2   3\r\n" + b + "\xE8" + b + "   4   5   6\r\n";
    const fs::path cesta = Cesta("body.txt"), vystup = Cesta("vystup.txt");
    Zapis(cesta, bajty + "x 7 8 9 " + b + "\r\n");
    TSeznam seznam;
    seznam.NactiSeznam(NactiTextovySoubor(cesta));
    const std::string znak = {'\xC2', bajt};
    EXPECT_EQ(seznam.body, (std::vector<TBod>{{"A" + znak + "B", 1, 2, 3}, {znak + "č" + znak, 4, 5, 6}, {"x", 7, 8, 9}}))
        << bajt;
    seznam.body.pop_back();
    UlozTextovySoubor(vystup, seznam.UlozSeznam(0, 0, 0, true));
    EXPECT_EQ(Precti(vystup), bajty) << bajt;
  }
}

bool SeSanitizery() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return true;
#endif
#endif
  return false;
}

TEST_F(Soubory, NedostatekPametiPriCteni) {
  if (SeSanitizery()) GTEST_SKIP() << "the sanitizers' allocators stop the program on a refused allocation";
  std::ifstream rezim("/proc/sys/vm/overcommit_memory");
  int prekryti = 0;
  if (rezim >> prekryti && prekryti == 1) GTEST_SKIP() << "memory is overcommitted without limit here";
  // A terabyte without a byte on the disk: the memory for it is refused.
  const fs::path cesta = Cesta("velky.txt");
  Zapis(cesta, "");
  std::error_code chyba;
  fs::resize_file(cesta, std::uintmax_t{1} << 40, chyba);
  if (chyba) GTEST_SKIP() << "the file system cannot hold a sparse file of 1 TB: " << chyba.message();
  EXPECT_EQ(Zprava([&] { NactiTextovySoubor(cesta); }), "Soubor „" + cesta.string() + "“ nelze načíst: nedostatek paměti.");
  // Of the kind the windows take for a lack of memory, not for a bad file.
  EXPECT_THROW(NactiTextovySoubor(cesta), ChybaPametiSouboru);
}

// ---------------------------------------------------------------------------
// Saving files

// Runs f in a child process as another user with the given groups; returns
// the message it threw, "(nic)" when it threw none.
std::string JakoUzivatel(uid_t uzivatel, gid_t skupina, const std::vector<gid_t>& skupiny,
                         const std::function<void()>& f) {
  int roura[2];
  if (::pipe(roura) != 0) return "pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "fork";
  if (pid == 0) {
    ::close(roura[0]);
    std::string zprava = "setuid";
    if (::setgroups(skupiny.size(), skupiny.data()) == 0 && ::setresgid(skupina, skupina, skupina) == 0 &&
        ::setresuid(uzivatel, uzivatel, uzivatel) == 0) {
      try {
        zprava = Zprava(f);
      } catch (const std::exception& e) {
        zprava = e.what();
      }
    }
    const ssize_t zapsano = ::write(roura[1], zprava.data(), zprava.size());
    ::_exit(zapsano == static_cast<ssize_t>(zprava.size()) ? 0 : 1);
  }
  ::close(roura[1]);
  std::string zprava;
  char blok[4096];
  for (ssize_t n; (n = ::read(roura[0], blok, sizeof blok)) > 0;) zprava.append(blok, static_cast<std::size_t>(n));
  ::close(roura[0]);
  int stav = 0;
  ::waitpid(pid, &stav, 0);
  return zprava;
}

constexpr uid_t kJina = 61234, kUzivatel = 61235;
constexpr gid_t kSpolecna = 61300, kVlastni = 61301;

TEST_F(Soubory, UlozeniPrepiseCelySouborAZachovaPrava) {
  const fs::path cesta = Cesta("vystup.txt");
  Zapis(cesta, std::string(1000, 'x'));
  fs::permissions(cesta, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  UlozTextovySoubor(cesta, {"Čp 1", "2"});
  EXPECT_EQ(Precti(cesta), "\xC8p 1\r\n2\r\n");
  EXPECT_EQ(fs::status(cesta).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Obsah(), std::set<std::string>{"vystup.txt"});
  EXPECT_EQ(NactiTextovySoubor(cesta), (TStringList{"Čp 1", "2"}));
}

TEST_F(Soubory, VlastnikSkupinaAPravaZustanou) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const fs::path cesta = Cesta("cizi.txt");
  Zapis(cesta, "stary\r\n");
  ASSERT_EQ(::chown(cesta.c_str(), 61234, 61300), 0);
  ASSERT_EQ(::chmod(cesta.c_str(), 02640), 0);
  UlozTextovySoubor(cesta, {"novy"});
  struct stat st {};
  ASSERT_EQ(::stat(cesta.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 61234u);
  EXPECT_EQ(st.st_gid, 61300u);
  EXPECT_EQ(st.st_mode & 07777, 02640u);
  EXPECT_EQ(Precti(cesta), "novy\r\n");
  EXPECT_EQ(Obsah(), std::set<std::string>{"cizi.txt"});
}

TEST_F(Soubory, PevnyOdkazZustane) {
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("take.txt");
  Zapis(cesta, std::string(5000, 'x'));
  fs::create_hard_link(cesta, druhy);
  UlozTextovySoubor(cesta, {"A 1 2 3"});
  EXPECT_EQ(fs::hard_link_count(cesta), 2u);
  EXPECT_TRUE(fs::equivalent(cesta, druhy));
  EXPECT_EQ(Precti(druhy), "A 1 2 3\r\n");
  EXPECT_EQ(Obsah(), (std::set<std::string>{"body.txt", "take.txt"}));
}

TEST_F(Soubory, OdkazySeSleduji) {
  fs::create_directory(Cesta("data"));
  struct Pripad {
    const char* nazev;
    std::vector<std::pair<std::string, std::string>> odkazy;  // link name, what it points to
    std::string cil;                                          // the file that gets the text
    bool existuje;
  };
  const Pripad pripady[] = {
      {"existujici cil", {{"odkaz.txt", "cil.txt"}}, "cil.txt", true},
      {"cil jeste neni", {{"odkaz.txt", "data/novy.txt"}}, "data/novy.txt", false},
      {"absolutni odkaz", {{"odkaz.txt", Cesta("data/abs.txt")}}, "data/abs.txt", false},
      {"retez odkazu", {{"odkaz.txt", "data/dalsi.txt"}, {"data/dalsi.txt", "posledni.txt"}}, "data/posledni.txt",
       false},
  };
  for (const auto& p : pripady) {
    if (p.existuje) Zapis(Cesta(p.cil), "stary\r\n");
    for (const auto& [odkaz, kam] : p.odkazy) fs::create_symlink(kam, Cesta(odkaz));
    UlozTextovySoubor(Cesta(p.odkazy.front().first), {"novy"});
    for (const auto& odkaz : p.odkazy) EXPECT_TRUE(fs::is_symlink(Cesta(odkaz.first))) << p.nazev;
    EXPECT_EQ(Precti(Cesta(p.cil)), "novy\r\n") << p.nazev;
    for (const auto& odkaz : p.odkazy) fs::remove(Cesta(odkaz.first));
    fs::remove(Cesta(p.cil));
    EXPECT_EQ(ObsahSlozky(Cesta("data")), std::set<std::string>{}) << p.nazev;
  }
  fs::create_symlink("smycka2.txt", Cesta("smycka1.txt"));
  fs::create_symlink("smycka1.txt", Cesta("smycka2.txt"));
  EXPECT_EQ(Zprava([&] { UlozTextovySoubor(Cesta("smycka1.txt"), {"x"}); }),
            "Soubor „" + Cesta("smycka1.txt").string() +
                "“ nelze uložit: příliš mnoho symbolických odkazů za sebou. Nic nebylo zapsáno.");
}

TEST_F(Soubory, NejdelsiNazevSouboru) {
  const std::string jmeno = std::string(246, 'n') + ".txt";
  ASSERT_EQ(jmeno.size(), 250u);
  UlozTextovySoubor(Cesta(jmeno), {"prvni"});
  UlozTextovySoubor(Cesta(jmeno), {"druhy"});
  EXPECT_EQ(Precti(Cesta(jmeno)), "druhy\r\n");
  EXPECT_EQ(Obsah(), std::set<std::string>{jmeno});
  const std::string nejdelsi = std::string(251, 'n') + ".txt";
  UlozTextovySoubor(Cesta(nejdelsi), {"treti"});
  EXPECT_EQ(Precti(Cesta(nejdelsi)), "treti\r\n");
}

TEST_F(Soubory, OdmitnuteUlozeniNicNezapise) {
  const fs::path cesta = Cesta("body.txt");
  Zapis(cesta, "stary obsah\r\n");
  EXPECT_EQ(Zprava([&] { UlozTextovySoubor(cesta, {"A 1 2 3", "Ж1 1 2 3"}); }),
            "Soubor „" + cesta.string() +
                "“ nelze uložit: řádek 2 („Ж1 1 2 3“) obsahuje znak „Ж“ (U+0416), "
                "který kódování Windows-1250 neumí zapsat. Nic nebylo zapsáno.");
  EXPECT_EQ(Precti(cesta), "stary obsah\r\n");
  EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"});
  // Nor is a new file created.
  EXPECT_THROW(UlozTextovySoubor(Cesta("novy.txt"), {"Ж"}), ChybaSouboru);
  EXPECT_FALSE(fs::exists(Cesta("novy.txt")));
}

// Runs f with the file size limit at one kilobyte; the message it threw.
std::string SLimitemVelikosti(const std::function<void()>& f) {
  struct sigaction ignoruj {}, predtim {};
  ignoruj.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignoruj, &predtim);
  rlimit limit{}, zaloha{};
  getrlimit(RLIMIT_FSIZE, &zaloha);
  limit = zaloha;
  limit.rlim_cur = 1024;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit";
  const std::string zprava = Zprava(f);
  setrlimit(RLIMIT_FSIZE, &zaloha);
  sigaction(SIGXFSZ, &predtim, nullptr);
  return zprava;
}

// The message says what became of the file: an old one is whole, a new one
// was not made, and no temporary file is left.
TEST_F(Soubory, SelhanyZapisPonechaPuvodniSouborCely) {
  const std::string puvodni = "A 1 2 3\r\nB 4 5 6\r\n";
  const TStringList dlouhe(1000, "C 1234567,890   745123,456   312,123");
  const fs::path cesta = Cesta("body.txt"), novy = Cesta("novy.txt"), spojeny = Cesta("spojeny.txt");
  Zapis(cesta, puvodni);
  Zapis(spojeny, puvodni);
  fs::create_hard_link(spojeny, Cesta("spojeny2.txt"));

  EXPECT_EQ(SLimitemVelikosti([&] { UlozTextovySoubor(cesta, dlouhe); }),
            "Soubor „" + cesta.string() + "“ nelze uložit (zápis): soubor je příliš velký. Původní soubor zůstal beze změny.");
  EXPECT_EQ(SLimitemVelikosti([&] { UlozTextovySoubor(novy, dlouhe); }),
            "Soubor „" + novy.string() + "“ nelze uložit (zápis): soubor je příliš velký. Soubor nebyl vytvořen.");
  // Written in place, the text is known not to fit before a byte is written.
  EXPECT_EQ(SLimitemVelikosti([&] { UlozTextovySoubor(spojeny, dlouhe); }),
            "Soubor „" + spojeny.string() +
                "“ nelze uložit (rezervace místa): soubor je příliš velký. Původní soubor zůstal beze změny.");

  EXPECT_EQ(Precti(cesta), puvodni);
  EXPECT_EQ(Precti(spojeny), puvodni);
  EXPECT_EQ(Obsah(), (std::set<std::string>{"body.txt", "spojeny.txt", "spojeny2.txt"}));
}

// Root may write any file: as root the save runs as another user.
TEST_F(Soubory, SouborJenProCteniSeNeprepise) {
  const fs::path cesta = Cesta("chraneny.txt");
  Zapis(cesta, "stary\r\n");
  fs::permissions(cesta, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto uloz = [&] { UlozTextovySoubor(cesta, {"novy"}); };
  std::string zprava;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(cesta.c_str(), kUzivatel, kVlastni), 0);
    ASSERT_EQ(::chmod(slozka_.c_str(), 0777), 0);
    zprava = JakoUzivatel(kUzivatel, kVlastni, {kVlastni}, uloz);
  } else {
    zprava = Zprava(uloz);
  }
  EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                        "“ nelze uložit (soubor je chráněn proti zápisu): přístup byl odepřen. "
                        "Původní soubor zůstal beze změny.");
  EXPECT_EQ(Precti(cesta), "stary\r\n");
  EXPECT_EQ(Obsah(), std::set<std::string>{"chraneny.txt"});
}

TEST_F(Soubory, UlozitJenDoObycejnehoSouboru) {
  const fs::path roura = Cesta("roura.txt"), slozka = Cesta("slozka.txt"), chybi = Cesta("neni") / "body.txt";
  ASSERT_EQ(::mkfifo(roura.c_str(), 0600), 0);
  fs::create_directory(slozka);
  EXPECT_EQ(Zprava([&] { UlozTextovySoubor(roura, {"x"}); }),
            "Soubor „" + roura.string() + "“ nelze uložit: je to roura (FIFO), ne obyčejný soubor. Nic nebylo zapsáno.");
  EXPECT_EQ(Zprava([&] { UlozTextovySoubor(slozka, {"x"}); }),
            "Soubor „" + slozka.string() + "“ nelze uložit: je to složka. Nic nebylo zapsáno.");
  EXPECT_EQ(Zprava([&] { UlozTextovySoubor(chybi, {"A 1 2 3"}); }),
            "Soubor „" + chybi.string() +
                "“ nelze uložit (do složky nelze zapisovat): soubor nebo složka neexistuje. Soubor nebyl vytvořen.");
  EXPECT_TRUE(fs::is_fifo(roura));
  EXPECT_EQ(Obsah(), (std::set<std::string>{"roura.txt", "slozka.txt"}));
}

TEST(ZpusobUlozeni, NahrazeniJenKdyzNicNeztrati) {
  struct Pripad {
    const char* nazev;
    TStavCile stav;
    TZpusobUlozeni zpusob;
  };
  using enum TZpusobUlozeni;
  const Pripad pripady[] = {
      {"novy soubor", {}, Nahrazenim},
      {"novy soubor v nezapisovatelne slozce", {.slozkaZapisovatelna = false}, Nahrazenim},
      {"vlastni soubor", {.existuje = true}, Nahrazenim},
      {"vice pevnych odkazu", {.existuje = true, .odkazu = 2}, NaMiste},
      {"cizi vlastnik nebo skupina", {.existuje = true, .vlastnikPredatelny = false}, NaMiste},
      {"slozka jen pro cteni", {.existuje = true, .slozkaZapisovatelna = false}, NaMiste},
      {"seznam pristupu", {.existuje = true, .seznamPristupu = true}, NaMiste},
  };
  for (const auto& p : pripady) EXPECT_EQ(ZpusobUlozeni(p.stav), p.zpusob) << p.nazev;
}

// Saving as a user who may write the file but not the folder, or who shares
// a group folder with the file's owner: the file is written in place, and
// keeps its owner and all else.
TEST_F(Soubory, UlozeniJakoJinyUzivatel) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs root";
  struct Pripad {
    const char* nazev;
    uid_t vlastnik;
    gid_t skupina;
    mode_t pravaSouboru;
    mode_t pravaSlozky;
  };
  const Pripad pripady[] = {
      {"slozka jen pro cteni", kUzivatel, kVlastni, 0644, 0555},
      {"cizi soubor ve spolecne slozce", kJina, kSpolecna, 0664, 02775},
  };
  for (const auto& p : pripady) {
    const fs::path slozka = Cesta(p.nazev), cesta = slozka / "body.txt";
    fs::create_directory(slozka);
    Zapis(cesta, std::string(3000, 'x'));
    ASSERT_EQ(::chown(cesta.c_str(), p.vlastnik, p.skupina), 0);
    ASSERT_EQ(::chmod(cesta.c_str(), p.pravaSouboru), 0);
    ASSERT_EQ(::chown(slozka.c_str(), 0, kSpolecna), 0);
    ASSERT_EQ(::chmod(slozka.c_str(), p.pravaSlozky), 0);
    struct stat predtim {}, potom {};
    ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);

    EXPECT_EQ(JakoUzivatel(kUzivatel, kVlastni, {kVlastni, kSpolecna}, [&] { UlozTextovySoubor(cesta, {"A 1 2 3"}); }),
              "(nic)")
        << p.nazev;

    ASSERT_EQ(::stat(cesta.c_str(), &potom), 0);
    EXPECT_EQ(Precti(cesta), "A 1 2 3\r\n") << p.nazev;
    EXPECT_EQ(potom.st_ino, predtim.st_ino) << p.nazev;
    EXPECT_EQ(potom.st_uid, p.vlastnik) << p.nazev;
    EXPECT_EQ(potom.st_gid, p.skupina) << p.nazev;
    EXPECT_EQ(potom.st_mode & 07777, p.pravaSouboru) << p.nazev;
    EXPECT_EQ(ObsahSlozky(slozka), std::set<std::string>{"body.txt"}) << p.nazev;
  }
}

// Saving a new file into a folder the user may not write: the message speaks
// of the folder, not of a temporary file the user never asked for.
TEST_F(Soubory, DoSlozkyNelzeZapisovat) {
  const fs::path slozka = Cesta("jen_cteni"), cesta = slozka / "novy.txt";
  fs::create_directory(slozka);
  ASSERT_EQ(::chmod(slozka.c_str(), 0555), 0);
  const auto uloz = [&] { UlozTextovySoubor(cesta, {"A 1 2 3"}); };
  const std::string zprava = ::geteuid() == 0 ? JakoUzivatel(kUzivatel, kVlastni, {kVlastni}, uloz) : Zprava(uloz);
  EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                        "“ nelze uložit (do složky nelze zapisovat): přístup byl odepřen. Soubor nebyl vytvořen.");
  EXPECT_EQ(ObsahSlozky(slozka), std::set<std::string>{});
}

// A file name is user text too: a control character in it shows by its code.
TEST_F(Soubory, RidiciZnakVNazvuSouboru) {
  const fs::path cesta = Cesta("b\x01" "ody\n.txt");
  EXPECT_EQ(Zprava([&] { NactiTextovySoubor(cesta); }),
            "Soubor „" + slozka_.string() + "/b<U+0001>ody<U+000A>.txt“ nelze otevřít: soubor nebo složka neexistuje.");
}

// The extended attributes of a file, name to value.
std::map<std::string, std::string> Atributy(const fs::path& cesta) {
  std::map<std::string, std::string> atributy;
  char nazvy[4096];
  const ssize_t delka = ::llistxattr(cesta.c_str(), nazvy, sizeof nazvy);
  for (ssize_t od = 0; od < delka; od += static_cast<ssize_t>(std::strlen(nazvy + od)) + 1) {
    char hodnota[4096];
    const ssize_t n = ::lgetxattr(cesta.c_str(), nazvy + od, hodnota, sizeof hodnota);
    atributy[nazvy + od] = n < 0 ? "(chyba)" : std::string(hodnota, static_cast<std::size_t>(n));
  }
  return atributy;
}

// Desktop tags and comments stay with a file that a save replaces.
TEST_F(Soubory, RozsireneAtributyZustanou) {
  const fs::path cesta = Cesta("body.txt");
  Zapis(cesta, "stary\r\n");
  const std::map<std::string, std::string> atributy = {
      {"user.xdg.tags", "Plzeň,měření"}, {"user.xdg.comment", "body z terénu"}, {"user.binarni", std::string("a\0b", 3)}};
  for (const auto& [nazev, hodnota] : atributy) {
    if (::setxattr(cesta.c_str(), nazev.c_str(), hodnota.data(), hodnota.size(), 0) != 0)
      GTEST_SKIP() << "the file system of the temporary folder refuses user attributes: " << std::strerror(errno);
  }
  struct stat st {};
  ASSERT_EQ(::stat(cesta.c_str(), &st), 0);
  const ino_t stary = st.st_ino;
  UlozTextovySoubor(cesta, {"novy"});
  ASSERT_EQ(::stat(cesta.c_str(), &st), 0);
  EXPECT_NE(st.st_ino, stary) << "the file was replaced, not written in place";
  EXPECT_EQ(Precti(cesta), "novy\r\n");
  EXPECT_EQ(Atributy(cesta), atributy);
  EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"});
}

// An attribute the user cannot give a new file (one of the security
// namespace, which only the administrator may set) makes the save go in
// place, which keeps it.
TEST_F(Soubory, NekopirovatelnyAtributVedeKZapisuNaMiste) {
  if (::geteuid() != 0) GTEST_SKIP() << "setting a security attribute and acting as another user need root";
  const fs::path cesta = Cesta("body.txt");
  Zapis(cesta, std::string(3000, 'x'));
  const std::map<std::string, std::string> atributy = {{"security.varkona", "oznaceno"}, {"user.xdg.tags", "a"}};
  for (const auto& [nazev, hodnota] : atributy) {
    if (::setxattr(cesta.c_str(), nazev.c_str(), hodnota.data(), hodnota.size(), 0) != 0)
      GTEST_SKIP() << "the file system of the temporary folder refuses the attribute " << nazev << ": "
                   << std::strerror(errno);
  }
  ASSERT_EQ(::chown(cesta.c_str(), kUzivatel, kVlastni), 0);
  ASSERT_EQ(::chown(slozka_.c_str(), kUzivatel, kVlastni), 0);
  struct stat predtim {}, potom {};
  ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);
  EXPECT_EQ(JakoUzivatel(kUzivatel, kVlastni, {kVlastni}, [&] { UlozTextovySoubor(cesta, {"A 1 2 3"}); }), "(nic)");
  ASSERT_EQ(::stat(cesta.c_str(), &potom), 0);
  EXPECT_EQ(potom.st_ino, predtim.st_ino);
  EXPECT_EQ(Precti(cesta), "A 1 2 3\r\n");
  EXPECT_EQ(Atributy(cesta), atributy);
  EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"});
}

// A small file system on a loop device, for one test: by default 4 MB of
// ext2, which cannot reserve space and counts blocks of its own beside the
// text's. Mounted in SetUp and unmounted in TearDown, whatever happens in
// between.
class MalyDisk : public Soubory {
 protected:
  explicit MalyDisk(std::string typ = "ext2", int megabajtu = 4, std::string volby = "")
      : typ_(std::move(typ)), megabajtu_(megabajtu), volby_(std::move(volby)) {}
  void SetUp() override {
    Soubory::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system image needs root";
    obraz_ = Cesta(typ_ + ".img");
    bod_ = Cesta("disk");
    fs::create_directory(bod_);
    Zapis(obraz_, "");
    fs::resize_file(obraz_, std::uintmax_t(megabajtu_) << 20);
    if (Prikaz("mkfs." + typ_ + " -q -F -b 1024 -m 5 " + volby_ + " '" + obraz_.string() + "'") != 0)
      GTEST_SKIP() << "mkfs." << typ_ << " (e2fsprogs) is not available";
    // In a mount namespace of the test process's own, where one can be had,
    // the mount ends with the process even if it is killed before TearDown.
    if (::unshare(CLONE_NEWNS) == 0) ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    if (!Pripoj()) GTEST_SKIP() << "a file system image cannot be mounted here (no loop devices or no mount)";
  }
  void TearDown() override {
    Odpoj();
    Soubory::TearDown();
  }
  bool Pripoj() {
    pripojeno_ = Prikaz("mount -t " + typ_ + " -o loop '" + obraz_.string() + "' '" + bod_.string() + "'") == 0;
    return pripojeno_;
  }
  void Odpoj() {
    if (pripojeno_ && Prikaz("umount '" + bod_.string() + "'") != 0) Prikaz("umount -l '" + bod_.string() + "'");
    pripojeno_ = false;
  }
  static int Prikaz(const std::string& prikaz) { return std::system((prikaz + " >/dev/null 2>&1").c_str()); }
  // Free space for a user who is not root: the reserved blocks do not count.
  std::uintmax_t Volno() const {
    struct statvfs disk {};
    return ::statvfs(bod_.c_str(), &disk) == 0 ? std::uintmax_t{disk.f_bavail} * disk.f_frsize : 0;
  }
  // Whether the file system can make a written stretch of a file a hole again.
  bool UmiDiry() const {
    const fs::path zkouska = bod_ / "dira.zkouska";
    Zapis(zkouska, std::string(8192, 'd'));
    const int fd = ::open(zkouska.c_str(), O_WRONLY);
    const bool umi = fd >= 0 && ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, 4096) == 0;
    if (fd >= 0) ::close(fd);
    fs::remove(zkouska);
    return umi;
  }
  std::string typ_;
  int megabajtu_;
  std::string volby_;  // more options for mkfs
  fs::path obraz_, bod_;
  bool pripojeno_ = false;
};

// Lines of 38 characters, each unlike any other, of about `bajtu` bytes
// (each line 40 with its CR LF).
TStringList RadkyBodu(std::size_t bajtu, char predpona) {
  TStringList radky;
  for (std::size_t i = 0; i * 40 < bajtu; ++i) {
    char radek[64];
    std::snprintf(radek, sizeof radek, "%c%07zu  1045123,457  742456,00   251", predpona, i);
    radky.emplace_back(radek);
  }
  return radky;
}

// A file with a second link, so written in place, on a nearly full disk, by
// a user for whom the reserved blocks do not count. Saves that need more
// space than is left are refused and leave every old byte as it was; the
// space they took is given back. A save that fits writes the whole text.
TEST_F(MalyDisk, UlozeniNaMisteNikdyNesniPuvodniSoubor) {
  const fs::path cesta = bod_ / "body.txt", druhy = bod_ / "kopie.txt", vypln = bod_ / "vypln.bin";
  const TStringList stare = RadkyBodu(1'000'000, 'S');
  const std::string stareBajty = ZakodujRadky(stare);
  struct Pripad {
    const char* nazev;
    double podilVolna;        // the text grows by this share of the free space
    std::intmax_t navic;      // and by this many bytes
    int vysledek;             // 1 saved, 0 refused, -1 either
  };
  const Pripad pripady[] = {
      {"polovina volneho mista", 0.5, 0, 1},
      {"skoro vse volne misto", 1.0, -4096, -1},
      // Space for the text's blocks, none for the file system's own.
      {"presne volne misto", 1.0, 0, 0},
      {"o kilobajt vic", 1.0, 1024, 0},
      {"dvojnasobek volneho mista", 2.0, 0, 0},
      {"mensi soubor", 0.0, -500'000, 1},
  };
  for (const auto& p : pripady) {
    fs::remove(cesta);
    fs::remove(druhy);
    fs::remove(vypln);
    Zapis(cesta, stareBajty);
    fs::create_hard_link(cesta, druhy);
    ASSERT_EQ(::chown(cesta.c_str(), kUzivatel, kVlastni), 0);
    // Leave about 300 kB to the user.
    Zapis(vypln, std::string(static_cast<std::size_t>(Volno() - 300'000), 'v'));
    ::sync();
    const std::uintmax_t volno = Volno();
    ASSERT_GT(volno, 200'000u) << p.nazev;

    const auto rust = static_cast<std::intmax_t>(p.podilVolna * static_cast<double>(volno)) + p.navic;
    const TStringList nove = RadkyBodu(static_cast<std::size_t>(static_cast<std::intmax_t>(stareBajty.size()) + rust), 'N');
    const std::string noveBajty = ZakodujRadky(nove);
    ASSERT_LT(std::llabs(static_cast<long long>(noveBajty.size()) - static_cast<long long>(stareBajty.size()) - rust), 40)
        << p.nazev;
    const std::string zprava =
        JakoUzivatel(kUzivatel, kVlastni, {kVlastni}, [&] { UlozTextovySoubor(cesta, nove); });

    if (zprava == "(nic)") {
      EXPECT_NE(p.vysledek, 0) << p.nazev << ": a save that cannot fit was not refused";
      EXPECT_TRUE(Precti(druhy) == noveBajty) << p.nazev;
    } else {
      EXPECT_NE(p.vysledek, 1) << p.nazev << ": " << zprava;
      EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                            "“ nelze uložit (zápis): na disku není místo. Původní soubor zůstal beze změny.")
          << p.nazev;
      EXPECT_TRUE(Precti(druhy) == stareBajty) << p.nazev << ": the old bytes are not all there";
      ::sync();
      EXPECT_EQ(Volno(), volno) << p.nazev << ": the space taken is given back";
    }
    EXPECT_EQ(fs::hard_link_count(cesta), 2u) << p.nazev;
    EXPECT_EQ(ObsahSlozky(bod_), (std::set<std::string>{"body.txt", "kopie.txt", "lost+found", "vypln.bin"}))
        << p.nazev;
  }
}

// A sparse file's holes take blocks once written, even where the text does
// not grow: a save that cannot fill them is refused before any old byte is
// overwritten.
TEST_F(MalyDisk, DiryRidkehoSouboruSeZaplniNejdriv) {
  const fs::path cesta = bod_ / "body.txt", druhy = bod_ / "kopie.txt", vypln = bod_ / "vypln.bin";
  const TStringList nove = RadkyBodu(1'200'000, 'N');
  const std::string noveBajty = ZakodujRadky(nove);
  // Data, a hole of more than a megabyte, data: as long as the new text.
  const std::string stareBajty = std::string(4000, 'a') + std::string(noveBajty.size() - 8000, '\0') + std::string(4000, 'z');
  {
    std::ofstream soubor(cesta, std::ios::binary);
    soubor << std::string(4000, 'a');
    soubor.seekp(static_cast<std::streamoff>(noveBajty.size() - 4000));
    soubor << std::string(4000, 'z');
  }
  ASSERT_EQ(Precti(cesta), stareBajty);
  const bool umiDiry = UmiDiry();
  fs::create_hard_link(cesta, druhy);
  ASSERT_EQ(::chown(cesta.c_str(), kUzivatel, kVlastni), 0);
  Zapis(vypln, std::string(static_cast<std::size_t>(Volno() - 100'000), 'v'));
  ::sync();
  const std::uintmax_t volno = Volno();
  ASSERT_LT(volno, 200'000u);

  EXPECT_EQ(JakoUzivatel(kUzivatel, kVlastni, {kVlastni}, [&] { UlozTextovySoubor(cesta, nove); }),
            "Soubor „" + cesta.string() + "“ nelze uložit (zápis): na disku není místo. Původní soubor zůstal beze změny.");
  EXPECT_TRUE(Precti(druhy) == stareBajty) << "the old bytes are not all there";
  // The part of the hole filled is made a hole again where the file system
  // can (ext2 as the kernel's ext4 driver serves it); elsewhere it keeps its
  // zeros and blocks.
  ::sync();
  if (umiDiry)
    EXPECT_EQ(Volno(), volno);
  else
    EXPECT_LT(Volno(), volno);
}

// 8 MB of ext4, which reserves space ahead of a write.
class MalyDiskExt4 : public MalyDisk {
 protected:
  MalyDiskExt4() : MalyDisk("ext4", 8) {}
};

// A file of `data` bytes of old lines, and when `velikost` is larger, a hole
// up to `velikost` less the last `data` bytes, which are old lines again.
// Returns the file's bytes as they read, holes as zeros.
std::string ZapisStary(const fs::path& cesta, std::size_t data, std::size_t velikost) {
  const std::string radky = ZakodujRadky(RadkyBodu(data, 'S')).substr(0, data);
  std::ofstream soubor(cesta, std::ios::binary | std::ios::trunc);
  soubor << radky;
  if (velikost <= data) return radky;
  soubor.seekp(static_cast<std::streamoff>(velikost - data));
  soubor << radky;
  return radky + std::string(velikost - 2 * data, '\0') + radky;
}

// A save in place refused for want of space gives back all it took, as a
// user who is not root sees the disk: the blocks reserved past the old end,
// and the holes of a sparse file it filled, also after the disk is mounted
// again. The old bytes stay as they were; a text that fits is saved.
TEST_F(MalyDiskExt4, OdmitnuteUlozeniVratiMisto) {
  const fs::path cesta = bod_ / "body.txt", druhy = bod_ / "kopie.txt", jiny = bod_ / "jiny.bin";
  struct Pripad {
    const char* nazev;
    std::size_t data, velikost;  // the old file, as ZapisStary makes it
    std::size_t nove;            // bytes of the new text
    bool vejdeSe;
  };
  const Pripad pripady[] = {
      {"soubor s druhym odkazem", 1 << 20, 0, 9 << 20, false},
      {"ridky soubor s druhym odkazem", 128 << 10, 6 << 20, 6 << 20, false},
      {"text, ktery se vejde", 1 << 20, 0, 3 << 19, true},
  };
  for (const auto& p : pripady) {
    for (const fs::path& f : {cesta, druhy, jiny}) fs::remove(f);
    Zapis(jiny, std::string(2 << 20, 'v'));
    const std::string stare = ZapisStary(cesta, p.data, p.velikost);
    fs::create_hard_link(cesta, druhy);
    ASSERT_EQ(::chown(cesta.c_str(), kUzivatel, kVlastni), 0);
    const TStringList nove = RadkyBodu(p.nove, 'N');
    ::sync();
    const std::uintmax_t volno = Volno();

    const std::string zprava = JakoUzivatel(kUzivatel, kVlastni, {kVlastni}, [&] { UlozTextovySoubor(cesta, nove); });

    if (p.vejdeSe) {
      EXPECT_EQ(zprava, "(nic)") << p.nazev;
      EXPECT_TRUE(Precti(druhy) == ZakodujRadky(nove)) << p.nazev;
      continue;
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                          "“ nelze uložit (rezervace místa): na disku není místo. Původní soubor zůstal beze změny.")
        << p.nazev;
    EXPECT_TRUE(Precti(druhy) == stare) << p.nazev << ": the old bytes are not all there";
    // Within a few blocks of 1 kB, which the file may keep for its own bookkeeping.
    ::sync();
    EXPECT_NEAR(static_cast<double>(Volno()), static_cast<double>(volno), 4096) << p.nazev;
    Odpoj();
    ASSERT_TRUE(Pripoj());
    EXPECT_NEAR(static_cast<double>(Volno()), static_cast<double>(volno), 4096) << p.nazev << ", mounted again";
    EXPECT_TRUE(Precti(druhy) == stare) << p.nazev << ", mounted again";
  }
}

// ---------------------------------------------------------------------------
// Saves whose system calls fail, race or stop the process

// Puts other system calls into the file layer (volaniSouboru) for the life
// of the guard.
class Podvrh {
 public:
  Podvrh() = default;
  ~Podvrh() { volaniSouboru = zaloha_; }
  Podvrh(const Podvrh&) = delete;
  Podvrh& operator=(const Podvrh&) = delete;

 private:
  TVolaniSouboru zaloha_ = volaniSouboru;
};

using Pwrite = decltype(TVolaniSouboru::pwrite);
using Ftruncate = decltype(TVolaniSouboru::ftruncate);
using Fsync = decltype(TVolaniSouboru::fsync);
using Fallocate = decltype(TVolaniSouboru::fallocate);
using Cti = decltype(TVolaniSouboru::fgetxattr);
using Vypis = decltype(TVolaniSouboru::flistxattr);
using Odeber = decltype(TVolaniSouboru::fremovexattr);
using Odstran = decltype(TVolaniSouboru::unlinkat);
using Pristup = decltype(TVolaniSouboru::faccessat);
using Zavri = decltype(TVolaniSouboru::close);
using Fstatat = decltype(TVolaniSouboru::fstatat);
using Fstat = decltype(TVolaniSouboru::fstat);

// A file system that cannot reserve space or make holes (ext2 in its own
// driver, many FUSE file systems).
int BezRezervace(int, int, off_t, off_t) {
  errno = EOPNOTSUPP;
  return -1;
}

// One that can reserve space, but not punch holes.
int BezDer(int fd, int rezim, off_t od, off_t delka) {
  return (rezim & FALLOC_FL_PUNCH_HOLE) != 0 ? BezRezervace(fd, rezim, od, delka) : ::fallocate(fd, rezim, od, delka);
}

// What a file system can do with a file's space.
enum class TMisto {
  Rezervace,     // reserve it and punch holes (ext4, XFS, tmpfs)
  BezRezervace,  // neither
  BezDer,        // reserve it, not punch holes
};

// The fallocate of a file system that can do so much.
Fallocate FallocateMista(TMisto misto) {
  switch (misto) {
    case TMisto::BezRezervace: return BezRezervace;
    case TMisto::BezDer: return BezDer;
    default: return ::fallocate;
  }
}

// Calls counted by the stand-ins of a test, from 0 for each case.
int volani = 0;

// The errno that the stand-ins below answer with.
int chybaVolani = 0;

// What a save in place has left of a file, as a load sees it.
enum class TStav {
  Puvodni,    // the old bytes
  Odmitnuty,  // refused by a load for the zero bytes a stopped save leaves at its end
  Ulozeno,    // the new bytes
  Chybny,     // anything else: a file that loads as neither the old lines nor the new ones
};

std::ostream& operator<<(std::ostream& proud, TStav stav) {
  static const char* const kNazvy[] = {"Puvodni", "Odmitnuty", "Ulozeno", "Chybny"};
  return proud << kNazvy[static_cast<int>(stav)];
}

// Loads the file: the old lines from the old bytes, the new lines from the
// new bytes, or a refusal for zeros at its end.
TStav StavSouboru(const fs::path& cesta, const std::string& stare, const std::string& nove) {
  std::ifstream soubor(cesta, std::ios::binary);
  const std::string bajty(std::istreambuf_iterator<char>(soubor), {});
  TStringList radky;
  try {
    radky = NactiTextovySoubor(cesta);
  } catch (const ChybaSouboru& e) {
    return std::string(e.what()).find("jaké zanechá přerušené ukládání") != std::string::npos ? TStav::Odmitnuty
                                                                                              : TStav::Chybny;
  }
  if (bajty == stare && radky == DekodujRadky(stare)) return TStav::Puvodni;
  if (bajty == nove && radky == DekodujRadky(nove)) return TStav::Ulozeno;
  return TStav::Chybny;
}

// The stand-ins that kill the process at the call numbered `zabijNa`, of
// those that write, flush, cut or reserve: a write half way through when
// `zabijVPulce`, any call before it does anything otherwise.
int zabijNa = 0;
bool zabijVPulce = true;
bool ZabijTed() { return ++volani == zabijNa; }
ssize_t PwriteAZabij(int fd, const void* bajty, std::size_t kolik, off_t kam) {
  if (ZabijTed()) {
    if (zabijVPulce) [[maybe_unused]] const ssize_t pulka = ::pwrite(fd, bajty, kolik / 2, kam);
    ::raise(SIGKILL);
  }
  return ::pwrite(fd, bajty, kolik, kam);
}
int FtruncateAZabij(int fd, off_t delka) {
  if (ZabijTed()) ::raise(SIGKILL);
  return ::ftruncate(fd, delka);
}
int FsyncAZabij(int fd) {
  if (ZabijTed()) ::raise(SIGKILL);
  return ::fsync(fd);
}
// The file system's own fallocate (Fallocate), for the stand-in below.
int (*fallocateMista)(int, int, off_t, off_t) = ::fallocate;
int FallocateMistaAZabij(int fd, int rezim, off_t od, off_t delka) {
  if (ZabijTed()) ::raise(SIGKILL);
  return fallocateMista(fd, rezim, od, delka);
}

// A file the save may write but not read (mode -w-).
int OtevriJenKZapisu(int slozka, const char* soubor, int priznaky, mode_t prava) {
  if ((priznaky & O_ACCMODE) == O_RDONLY && (priznaky & O_PATH) == 0) {
    errno = EACCES;
    return -1;
  }
  return ::openat(slozka, soubor, priznaky, prava);
}

// Saves in a child process killed at its k-th write, flush, cut or
// reservation (see zabijVPulce); true when it was killed, false when the
// save ran to its end.
bool UlozAZabij(int k, bool vPulce, TMisto misto, const fs::path& cesta, const TStringList& radky,
                bool necitelny = false) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    volani = 0;
    zabijNa = k;
    zabijVPulce = vPulce;
    if (necitelny) volaniSouboru.openat = OtevriJenKZapisu;
    volaniSouboru.pwrite = PwriteAZabij;
    volaniSouboru.ftruncate = FtruncateAZabij;
    volaniSouboru.fsync = FsyncAZabij;
    fallocateMista = FallocateMista(misto);
    volaniSouboru.fallocate = FallocateMistaAZabij;
    try {
      UlozTextovySoubor(cesta, radky);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int stav = 0;
  ::waitpid(pid, &stav, 0);
  return WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL;
}

// Saves in place over files that a stopped save must not leave as anything
// but the old text, the new one or a file a load refuses.
struct UlozeniNaMiste {
  const char* nazev;
  std::size_t data, velikost;  // the old file, as ZapisStary makes it
  std::size_t nove;            // bytes of the new text, as RadkyBodu makes it
  TMisto misto;                // what the file system can do with the file's space
  bool necitelny = false;      // the old file can be written, not read
  std::string stare = {};      // the old file's bytes in place of ZapisStary's
  TStringList radky = {};      // the new lines in place of RadkyBodu's
};

// A UTF-16 file whose last character, without a line end, is "č", and lines
// one byte shorter: the old tail of one zero byte alone would turn "č" into
// "\r" (little-endian) or "Ā" (big-endian), and the file would load as the
// old lines less a letter.
const std::u16string kStaryUtf16 = u"A 1 2 3\r\nB 4 5 č";
const TStringList kOBajtKratsi = {"N 10 20 30", "M 11 21 31", "K 1 2 3"};

// Points A1 to An, each line ended by CR LF, in UTF-16 with its byte-order
// mark. Its last byte, little-endian, is the zero high byte of the LF: a
// zero written there alone changes nothing.
std::string BodyUtf16(int n, bool le) {
  std::u16string text;
  for (int i = 1; i <= n; ++i) {
    const std::string radek = "A" + std::to_string(i) + " " + std::to_string(i) + " 2 3\r\n";
    text.append(radek.begin(), radek.end());
  }
  return Utf16(text, le);
}

// Points N1 to Nn.
TStringList NoveBody(int n) {
  TStringList radky;
  for (int i = 1; i <= n; ++i) radky.push_back("N" + std::to_string(i) + " 10 20 30");
  return radky;
}

// New points saved over 30 old ones in UTF-16.
UlozeniNaMiste PresUtf16(const char* nazev, bool le, int nove, TMisto misto) {
  const TStringList radky = NoveBody(nove);
  return {nazev, 0, 0, ZakodujRadky(radky).size(), misto, false, BodyUtf16(30, le), radky};
}

// Lines one byte shorter than kStaryUtf16.
UlozeniNaMiste OBajtKratsiNezUtf16(const char* nazev, bool le, TMisto misto) {
  const std::string stare = Utf16(kStaryUtf16, le);
  return {nazev, 0, 0, stare.size() - 1, misto, false, stare, kOBajtKratsi};
}

const UlozeniNaMiste kUlozeniNaMiste[] = {
    {"kratsi text", 90'000, 0, 3000, TMisto::Rezervace},
    {"kratsi text bez rezervace mista", 90'000, 0, 3000, TMisto::BezRezervace},
    {"kratsi text bez der", 90'000, 0, 3000, TMisto::BezDer},
    {"stejne dlouhy text", 3000, 0, 3000, TMisto::Rezervace},
    {"stejne dlouhy text bez rezervace mista", 3000, 0, 3000, TMisto::BezRezervace},
    {"delsi text", 3000, 0, 90'000, TMisto::Rezervace},
    {"delsi text bez rezervace mista", 3000, 0, 90'000, TMisto::BezRezervace},
    {"prazdny text", 90'000, 0, 0, TMisto::Rezervace},
    {"prazdny text bez rezervace mista", 90'000, 0, 0, TMisto::BezRezervace},
    {"ridky soubor bez rezervace mista", 8192, 200'000, 150'000, TMisto::BezRezervace},
    {"ridky soubor, kratsi text bez rezervace mista", 8192, 300'000, 100'000, TMisto::BezRezervace},
    {"ridky soubor, kratsi text bez der", 8192, 300'000, 100'000, TMisto::BezDer},
    {"ridky soubor, delsi text bez rezervace mista", 8192, 200'000, 300'000, TMisto::BezRezervace},
    {"kratsi text, stary soubor necitelny", 90'000, 0, 3000, TMisto::BezRezervace, true},
    OBajtKratsiNezUtf16("UTF-16LE, text o bajt kratsi", true, TMisto::Rezervace),
    OBajtKratsiNezUtf16("UTF-16LE, text o bajt kratsi bez der", true, TMisto::BezDer),
    OBajtKratsiNezUtf16("UTF-16BE, text o bajt kratsi bez rezervace mista", false, TMisto::BezRezervace),
    OBajtKratsiNezUtf16("UTF-16BE, text o bajt kratsi bez der", false, TMisto::BezDer),
    PresUtf16("UTF-16LE, 20 bodu pres 30 bez rezervace mista", true, 20, TMisto::BezRezervace),
    PresUtf16("UTF-16LE, 20 bodu pres 30 bez der", true, 20, TMisto::BezDer),
    PresUtf16("UTF-16LE, 1 bod pres 30 bez rezervace mista", true, 1, TMisto::BezRezervace),
    PresUtf16("UTF-16LE, prazdny text pres 30 bodu bez der", true, 0, TMisto::BezDer),
    PresUtf16("UTF-16BE, 20 bodu pres 30 bez rezervace mista", false, 20, TMisto::BezRezervace),
    PresUtf16("UTF-16BE, 20 bodu pres 30 bez der", false, 20, TMisto::BezDer),
    PresUtf16("UTF-16BE, 1 bod pres 30 bez der", false, 1, TMisto::BezDer),
    PresUtf16("UTF-16BE, prazdny text pres 30 bodu bez rezervace mista", false, 0, TMisto::BezRezervace),
};

// Makes the old file of a case with a second link, so that it is saved in
// place; its bytes.
std::string StaryNaMiste(const UlozeniNaMiste& p, const fs::path& cesta, const fs::path& druhy) {
  fs::remove(cesta);
  fs::remove(druhy);
  std::string stare = p.stare;
  if (stare.empty())
    stare = ZapisStary(cesta, p.data, p.velikost);
  else
    std::ofstream(cesta, std::ios::binary) << stare;
  fs::create_hard_link(cesta, druhy);
  return stare;
}

TStringList NoveNaMiste(const UlozeniNaMiste& p) { return p.stare.empty() ? RadkyBodu(p.nove, 'N') : p.radky; }

// A save in place killed at each of its writes, flushes, cuts and
// reservations in turn, before the call and half way through a write:
// every file it leaves loads as the old lines from the old bytes, as the
// new lines from the new bytes, or is refused for the zeros at its end.
// Never the new points followed by old ones, nor the new text's start over
// the old text's end. The old file comes first, then refused ones, then the
// new one.
TEST_F(Soubory, UlozeniNaMisteZabiteKdykoli) {
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  for (const auto& p : kUlozeniNaMiste) {
    const TStringList nove = NoveNaMiste(p);
    const std::string noveBajty = ZakodujRadky(nove);
    ASSERT_EQ(noveBajty.size(), p.nove) << p.nazev;
    std::vector<TStav> stavy;
    for (int k = 1; k < 200; ++k) {
      bool dobehlo = false;
      for (const bool vPulce : {false, true}) {
        const std::string stare = StaryNaMiste(p, cesta, druhy);
        const bool zabit = UlozAZabij(k, vPulce, p.misto, cesta, nove, p.necitelny);
        const TStav stav = StavSouboru(druhy, stare, noveBajty);
        if (!zabit) {
          EXPECT_EQ(stav, TStav::Ulozeno) << p.nazev;
          dobehlo = true;
          break;
        }
        EXPECT_NE(stav, TStav::Chybny) << p.nazev << ", killed at call " << k << (vPulce ? " half way" : "");
        stavy.push_back(stav);
      }
      if (dobehlo) break;
    }
    EXPECT_TRUE(std::is_sorted(stavy.begin(), stavy.end())) << p.nazev << ": the old text came back after the new one";
    EXPECT_GE(std::count(stavy.begin(), stavy.end(), TStav::Puvodni), 1) << p.nazev;
    EXPECT_GE(std::count(stavy.begin(), stavy.end(), TStav::Odmitnuty), 1) << p.nazev;
  }
}

// Makes the call numbered `selzeNa` fail with chybaVolani; true when it is this one.
int selzeNa = 0;
bool SelzeTed() {
  if (++volani != selzeNa) return false;
  errno = chybaVolani;
  return true;
}

// Each write, flush, cut, reservation or close of a save in place fails in
// turn, for a failing disk and for a full one: the file is the old text, the
// new one or refused by a load, and the message says what it is. A message
// that the old file is unchanged holds for every byte, one that the new text
// was written whole holds for the text, and the zeros after it are refused.
TEST_F(Soubory, UlozeniNaMisteSelhaneKdykoli) {
  static TMisto misto = TMisto::Rezervace;
  const Pwrite pwrite = [](int fd, const void* bajty, std::size_t kolik, off_t kam) -> ssize_t {
    return SelzeTed() ? -1 : ::pwrite(fd, bajty, kolik, kam);
  };
  const Ftruncate ftruncate = [](int fd, off_t delka) { return SelzeTed() ? -1 : ::ftruncate(fd, delka); };
  const Fsync fsync = [](int fd) { return SelzeTed() ? -1 : ::fsync(fd); };
  const Fallocate fallocate = [](int fd, int rezim, off_t od, off_t delka) {
    if (SelzeTed()) return -1;
    return FallocateMista(misto)(fd, rezim, od, delka);
  };
  const Zavri close = [](int fd) {
    if (!SelzeTed()) return ::close(fd);
    ::close(fd);
    return -1;
  };
  const std::string beze = "Původní soubor zůstal beze změny.",
                    sNulami = "Původní text zůstal beze změny, soubor však mohl zůstat delší, s nulovými bajty za textem.",
                    celyText = "Nový text byl zapsán celý, soubor však zůstal delší, s nulovými bajty za textem.",
                    castecne = "Soubor mohl zůstat přepsán jen zčásti.";
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  for (const auto& p : kUlozeniNaMiste) {
    const TStringList nove = NoveNaMiste(p);
    const std::string noveBajty = ZakodujRadky(nove);
    for (const int chyba : {EIO, ENOSPC}) {
      const std::string nazev = std::string(p.nazev) + (chyba == EIO ? ", EIO" : ", ENOSPC");
      int selhani = 0;
      for (int k = 1; k < 200; ++k) {
        const std::string stare = StaryNaMiste(p, cesta, druhy);
        std::string zprava;
        {
          Podvrh podvrh;
          volani = 0;
          selzeNa = k;
          chybaVolani = chyba;
          misto = p.misto;
          volaniSouboru.pwrite = pwrite;
          volaniSouboru.ftruncate = ftruncate;
          volaniSouboru.fsync = fsync;
          volaniSouboru.fallocate = fallocate;
          volaniSouboru.close = close;
          if (p.necitelny) volaniSouboru.openat = OtevriJenKZapisu;
          zprava = Zprava([&] { UlozTextovySoubor(cesta, nove); });
        }
        const TStav stav = StavSouboru(druhy, stare, noveBajty);
        const std::string bajty = Precti(druhy), kde = nazev + ", call " + std::to_string(k) + ": " + zprava;
        EXPECT_NE(stav, TStav::Chybny) << kde;
        // A hole that cannot be punched is written over with zeros instead,
        // and the save goes on; the cases end where no call k was made.
        if (zprava == "(nic)") {
          EXPECT_EQ(stav, TStav::Ulozeno) << kde;
          if (volani < k) break;
          continue;
        }
        ++selhani;
        ASSERT_TRUE(zprava.starts_with("Soubor „" + cesta.string() + "“ nelze uložit (")) << kde;
        if (zprava.ends_with(beze)) {
          EXPECT_EQ(stav, TStav::Puvodni) << kde;
        } else if (zprava.ends_with(sNulami)) {
          EXPECT_TRUE(bajty.starts_with(stare) && bajty.find_first_not_of('\0', stare.size()) == std::string::npos)
              << kde;
        } else if (zprava.ends_with(celyText)) {
          EXPECT_EQ(stav, TStav::Odmitnuty) << kde;
          EXPECT_TRUE(bajty.starts_with(noveBajty) && bajty.find_first_not_of('\0', noveBajty.size()) == std::string::npos)
              << kde;
        } else {
          EXPECT_TRUE(zprava.ends_with(castecne)) << kde;
        }
      }
      EXPECT_GE(selhani, 3) << nazev;
    }
  }
}

// A save by replacement killed at each of its system calls: the old file
// stays whole, and beside it at most a hidden temporary file named ".vk",
// eight hex digits, ".tmp", no longer than the text; killed at the flush of
// the folder after the rename, it leaves the new text alone.
TEST_F(Soubory, UlozeniNahrazenimZabiteKdykoli) {
  const fs::path cesta = Cesta("body.txt");
  const TStringList nove = RadkyBodu(90'000, 'N');
  const std::string noveBajty = ZakodujRadky(nove);
  // ".vk", eight hex digits, ".tmp".
  const auto docasny = [](const std::string& jmeno) {
    return jmeno.size() == 15 && jmeno.starts_with(".vk") && jmeno.ends_with(".tmp") &&
           jmeno.find_first_not_of("0123456789abcdef", 3) == 11;
  };
  int zabito = 0;
  for (int k = 1; k < 100; ++k) {
    Zapis(cesta, "A 1 2 3\r\n");
    if (!UlozAZabij(k, true, TMisto::Rezervace, cesta, nove)) {
      EXPECT_TRUE(Precti(cesta) == noveBajty);
      EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"});
      break;
    }
    ++zabito;
    const std::string bajty = Precti(cesta);
    EXPECT_TRUE(bajty == "A 1 2 3\r\n" || bajty == noveBajty) << "killed at call " << k;
    for (const std::string& jmeno : Obsah()) {
      if (jmeno == "body.txt") continue;
      EXPECT_TRUE(docasny(jmeno)) << jmeno;
      EXPECT_LE(fs::file_size(Cesta(jmeno)), noveBajty.size()) << jmeno;
      fs::remove(Cesta(jmeno));
    }
  }
  EXPECT_GE(zabito, 2);
}

// The growth of a file written in place fails, and so may cutting it back
// or flushing the cut: the message says the old file is unchanged only when
// it is so byte for byte. A cut that a signal interrupts is made again.
TEST_F(Soubory, NeuspesnyRustRekneCoZbyloZeSouboru) {
  // Grows the file to 6000 of the 9000 bytes asked for, then finds the disk full.
  const Fallocate zcasti = [](int fd, int rezim, off_t od, off_t delka) {
    if (rezim != 0) return ::fallocate(fd, rezim, od, delka);
    if (::fallocate(fd, rezim, od, delka - 3000) != 0) return -1;
    errno = ENOSPC;
    return -1;
  };
  const Fallocate plno = [](int, int rezim, off_t, off_t) {
    errno = rezim == 0 ? ENOSPC : EOPNOTSUPP;
    return -1;
  };
  const Ftruncate nezkrati = [](int, off_t) {
    errno = EIO;
    return -1;
  };
  const Ftruncate prerusene = [](int fd, off_t delka) {
    if (++volani <= 2) {
      errno = EINTR;
      return -1;
    }
    return ::ftruncate(fd, delka);
  };
  const Fsync nezapise = [](int) {
    errno = EIO;
    return -1;
  };
  // Writes half of its first write, then finds the disk full.
  const Pwrite pulka = [](int fd, const void* bajty, std::size_t kolik, off_t kam) -> ssize_t {
    if (++volani == 1) return ::pwrite(fd, bajty, kolik / 2, kam);
    errno = ENOSPC;
    return -1;
  };
  const std::string beze = "Původní soubor zůstal beze změny.";
  const std::string delsi = "Původní text zůstal beze změny, soubor však mohl zůstat delší, s nulovými bajty za textem.";
  struct Pripad {
    const char* nazev;
    Fallocate fallocate;  // nullptr: the real call
    Ftruncate ftruncate;
    Fsync fsync;
    Pwrite pwrite;
    std::string zprava;     // after the file's name
    std::size_t nulNavic;  // zero bytes left after the old text
  };
  const Pripad pripady[] = {
      {"rezervace selze", zcasti, nullptr, nullptr, nullptr, "(rezervace místa): na disku není místo. " + beze, 0},
      {"rezervace i zkraceni selzou", zcasti, nezkrati, nullptr, nullptr,
       "(rezervace místa): na disku není místo. " + delsi, 3000},
      {"rezervace i zapis zkraceni selzou", zcasti, nullptr, nezapise, nullptr,
       "(rezervace místa): na disku není místo. " + delsi, 0},
      {"zapis na disk i zkraceni selzou", nullptr, nezkrati, nezapise, nullptr,
       "(zápis): chyba vstupu/výstupu. " + delsi, 6000},
      {"zkraceni prerusene signalem", zcasti, prerusene, nullptr, nullptr,
       "(rezervace místa): na disku není místo. " + beze, 0},
      {"soubor nenarostl, zkraceni selze", plno, nezkrati, nullptr, nullptr,
       "(rezervace místa): na disku není místo. " + beze, 0},
      {"bez rezervace, zapis nul i zkraceni selzou", BezRezervace, nezkrati, nullptr, pulka,
       "(zápis): na disku není místo. " + delsi, 3000},
  };
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  const TStringList nove = RadkyBodu(9000, 'N');
  ASSERT_EQ(ZakodujRadky(nove).size(), 9000u);
  for (const auto& p : pripady) {
    fs::remove(cesta);
    fs::remove(druhy);
    const std::string stare = ZapisStary(cesta, 3000, 0);
    fs::create_hard_link(cesta, druhy);
    std::string zprava;
    {
      Podvrh podvrh;
      volani = 0;
      if (p.fallocate) volaniSouboru.fallocate = p.fallocate;
      if (p.ftruncate) volaniSouboru.ftruncate = p.ftruncate;
      if (p.fsync) volaniSouboru.fsync = p.fsync;
      if (p.pwrite) volaniSouboru.pwrite = p.pwrite;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, nove); });
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit " + p.zprava) << p.nazev;
    EXPECT_TRUE(Precti(druhy) == stare + std::string(p.nulNavic, '\0')) << p.nazev;
  }
}

// A write that takes no byte, as some FUSE file systems answer, is a failure
// of the device, not a reason to try for ever: in a new file, in the growth
// of a file written in place, in the holes of a sparse one, and in the last
// write over the old bytes.
TEST_F(Soubory, ZapisBezPokrokuJeChyba) {
  const Pwrite nic = [](int, const void*, std::size_t, off_t) -> ssize_t { return 0; };
  struct Pripad {
    const char* nazev;
    std::size_t data, velikost;  // the old file, as ZapisStary makes it; none for 0
    Fallocate fallocate;         // nullptr: the real call
    std::string zprava;          // after the file's name
    std::size_t nulNavic;        // zero bytes left after the old text
  };
  const Pripad pripady[] = {
      {"novy soubor", 0, 0, nullptr, "(zápis): chyba vstupu/výstupu. Soubor nebyl vytvořen.", 0},
      {"rust bez rezervace", 3000, 0, BezRezervace, "(zápis): chyba vstupu/výstupu. Původní soubor zůstal beze změny.",
       0},
      {"diry bez rezervace", 4096, 20'000, BezRezervace,
       "(zápis): chyba vstupu/výstupu. Původní soubor zůstal beze změny.", 0},
      {"posledni zapis", 3000, 0, nullptr, "(zápis): chyba vstupu/výstupu. Soubor mohl zůstat přepsán jen zčásti.",
       6000},
  };
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  const TStringList nove = RadkyBodu(9000, 'N');
  for (const auto& p : pripady) {
    fs::remove(cesta);
    fs::remove(druhy);
    std::string stare;
    if (p.data > 0) {
      stare = ZapisStary(cesta, p.data, p.velikost);
      fs::create_hard_link(cesta, druhy);
    }
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.pwrite = nic;
      if (p.fallocate) volaniSouboru.fallocate = p.fallocate;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, nove); });
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit " + p.zprava) << p.nazev;
    if (p.data == 0) {
      EXPECT_EQ(Obsah(), std::set<std::string>{}) << p.nazev;
    } else {
      EXPECT_TRUE(Precti(druhy) == stare + std::string(p.nulNavic, '\0')) << p.nazev;
      EXPECT_EQ(Obsah(), (std::set<std::string>{"body.txt", "kopie.txt"})) << p.nazev;
    }
  }
}

// The list of extended attributes or a value changes between the call that
// gives its size and the one that reads it: a name that appears where there
// were none, a value that grows from empty. Each is asked for again and
// copied whole (no empty names, no NUL bytes for a value); one that never
// holds still makes the save go in place, which keeps every attribute.
TEST_F(Soubory, AtributyMeniciSeBehemKopirovani) {
  // The first answer finds nothing yet.
  const Vypis seznamSeObjevi = [](int fd, char* seznam, std::size_t kolik) -> ssize_t {
    if (++volani == 1) return 0;
    return ::flistxattr(fd, seznam, kolik);
  };
  // The values of the attributes copied race; whether the file has an
  // access list is asked as ever.
  static constexpr auto seznamPristupu = [](const char* nazev) {
    return std::string_view(nazev) == "system.posix_acl_access";
  };
  const Cti hodnotaNaroste = [](int fd, const char* nazev, void* hodnota, std::size_t kolik) -> ssize_t {
    if (!seznamPristupu(nazev) && ++volani == 1) return 0;
    return ::fgetxattr(fd, nazev, hodnota, kolik);
  };
  // Every other answer finds nothing, every other more than was asked for.
  const Vypis seznamRosteStale = [](int fd, char*, std::size_t) -> ssize_t {
    if (++volani % 2 == 1) return 0;
    return ::flistxattr(fd, nullptr, 0);
  };
  const Cti hodnotaRosteStale = [](int fd, const char* nazev, void* hodnota, std::size_t kolik) -> ssize_t {
    if (seznamPristupu(nazev)) return ::fgetxattr(fd, nazev, hodnota, kolik);
    if (++volani % 2 == 1) return 0;
    return ::fgetxattr(fd, nazev, nullptr, 0);
  };
  struct Pripad {
    const char* nazev;
    Vypis flistxattr;  // nullptr: the real call
    Cti fgetxattr;
    bool nahrazen;  // the save replaced the file rather than writing it in place
  };
  const Pripad pripady[] = {
      {"jmeno se objevi", seznamSeObjevi, nullptr, true},
      {"hodnota naroste", nullptr, hodnotaNaroste, true},
      {"seznam roste stale", seznamRosteStale, nullptr, false},
      {"hodnota roste stale", nullptr, hodnotaRosteStale, false},
  };
  const std::map<std::string, std::string> atributy = {{"user.xdg.tags", "Plzeň,měření"},
                                                      {"user.xdg.comment", "body z terénu"}};
  const fs::path cesta = Cesta("body.txt");
  for (const auto& p : pripady) {
    Zapis(cesta, "stary\r\n");
    for (const auto& [nazev, hodnota] : atributy) {
      if (::setxattr(cesta.c_str(), nazev.c_str(), hodnota.data(), hodnota.size(), 0) != 0)
        GTEST_SKIP() << "the file system of the temporary folder refuses user attributes: " << std::strerror(errno);
    }
    struct stat predtim {}, potom {};
    ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);
    std::string zprava;
    {
      Podvrh podvrh;
      volani = 0;
      if (p.flistxattr) volaniSouboru.flistxattr = p.flistxattr;
      if (p.fgetxattr) volaniSouboru.fgetxattr = p.fgetxattr;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    ASSERT_EQ(::stat(cesta.c_str(), &potom), 0);
    EXPECT_EQ(potom.st_ino != predtim.st_ino, p.nahrazen) << p.nazev;
    EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
    EXPECT_EQ(Atributy(cesta), atributy) << p.nazev;
    EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"}) << p.nazev;
  }
}

// Memory running out, or any other exception, in the middle of a save by
// replacement removes its temporary file; the old file stays as it was.
TEST_F(Soubory, VyjimkaOdstraniDocasnySoubor) {
  const Vypis seznam = [](int, char*, std::size_t) -> ssize_t { throw std::bad_alloc(); };
  const Fsync zapis = [](int) -> int { throw std::bad_alloc(); };
  const fs::path cesta = Cesta("body.txt");
  for (const bool existuje : {true, false}) {
    if (existuje) Zapis(cesta, "stary\r\n");
    {
      Podvrh podvrh;
      volaniSouboru.flistxattr = seznam;
      volaniSouboru.fsync = zapis;
      EXPECT_THROW(UlozTextovySoubor(cesta, {"novy"}), std::bad_alloc) << existuje;
    }
    if (existuje) {
      EXPECT_EQ(Precti(cesta), "stary\r\n");
      EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"});
      fs::remove(cesta);
    } else {
      EXPECT_EQ(Obsah(), std::set<std::string>{});
    }
  }
}

// A file shortened in place whose cut fails: the whole new text is there,
// followed only by the zero bytes that took the old tail's place, as the
// message says; a load refuses the file rather than read old points after
// the new ones.
TEST_F(Soubory, NeuspesneZkraceniNechaTextANuly) {
  const Ftruncate nezkrati = [](int, off_t) {
    errno = EIO;
    return -1;
  };
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  const TStringList nove = RadkyBodu(3000, 'N');
  const std::string noveBajty = ZakodujRadky(nove);
  for (const bool bezRezervace : {false, true}) {
    fs::remove(cesta);
    fs::remove(druhy);
    const std::string stare = ZapisStary(cesta, 9000, 0);
    fs::create_hard_link(cesta, druhy);
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.ftruncate = nezkrati;
      if (bezRezervace) volaniSouboru.fallocate = BezRezervace;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, nove); });
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                          "“ nelze uložit (zkrácení): chyba vstupu/výstupu. Nový text byl zapsán celý, soubor však "
                          "zůstal delší, s nulovými bajty za textem.")
        << bezRezervace;
    EXPECT_TRUE(Precti(druhy) == noveBajty + std::string(stare.size() - noveBajty.size(), '\0')) << bezRezervace;
    EXPECT_THROW(NactiTextovySoubor(druhy), ChybaSouboru) << bezRezervace;
  }
}

// Calls counted as interrupted by the stand-ins below.
int preruseni = 0;

// Puts in place of the seam's member `Clen` a call that first asks
// `Predem`, with a state of its own that starts false: true answers for the
// call, which fails with the errno Predem set; false makes the real call.
template <auto Clen, bool (*Predem)(bool& stav)>
struct Obalene;
template <typename V, typename... A, V (*TVolaniSouboru::*Clen)(A...), bool (*Predem)(bool&)>
struct Obalene<Clen, Predem> {
  static inline V (*skutecne)(A...) = nullptr;
  static inline bool stav = false;
  static V Volani(A... a) { return Predem(stav) ? V(-1) : skutecne(a...); }
  static void Podvrhni() {
    skutecne = volaniSouboru.*Clen;
    stav = false;
    volaniSouboru.*Clen = Volani;
  }
};

// A case of a table of stand-ins: its name and what puts it in place.
struct PodvrzeneVolani {
  const char* nazev;
  void (*podvrhni)();
};

// Every other call, from the first, answers EINTR.
bool Preruseni(bool& probehlo) {
  if (std::exchange(probehlo, !probehlo)) return false;
  ++preruseni;
  errno = EINTR;
  return true;
}

// A call that a signal interrupts each time before it is made: every call
// answers EINTR first and is done when repeated.
template <auto Clen>
using Prerusene = Obalene<Clen, Preruseni>;

// A signal interrupts each open, examination, access check, change of
// owner or mode, rename, reading of a symbolic link and of extended
// attributes once: each is made again, and the save through a link and the
// load after it succeed, by replacement and in place. Neither the link nor
// the way of saving changes: a file of one link is replaced, with its
// attributes. A close that a signal interrupts has closed the file all the
// same (Linux releases the descriptor), and after the flush nothing is
// lost: the save succeeds.
TEST_F(Soubory, PreruseneVolaniSeOpakuje) {
  const PodvrzeneVolani pripady[] = {
      {"openat", Prerusene<&TVolaniSouboru::openat>::Podvrhni},
      {"fstatat", Prerusene<&TVolaniSouboru::fstatat>::Podvrhni},
      {"fstat", Prerusene<&TVolaniSouboru::fstat>::Podvrhni},
      {"faccessat", Prerusene<&TVolaniSouboru::faccessat>::Podvrhni},
      {"fchmod", Prerusene<&TVolaniSouboru::fchmod>::Podvrhni},
      {"fchown", Prerusene<&TVolaniSouboru::fchown>::Podvrhni},
      {"renameat2", Prerusene<&TVolaniSouboru::renameat2>::Podvrhni},
      {"readlinkat", Prerusene<&TVolaniSouboru::readlinkat>::Podvrhni},
      {"flistxattr", Prerusene<&TVolaniSouboru::flistxattr>::Podvrhni},
      {"fgetxattr", Prerusene<&TVolaniSouboru::fgetxattr>::Podvrhni},
      {"fsetxattr", Prerusene<&TVolaniSouboru::fsetxattr>::Podvrhni},
      {"lseek", Prerusene<&TVolaniSouboru::lseek>::Podvrhni},
      {"flock", Prerusene<&TVolaniSouboru::flock>::Podvrhni},
      {"close", [] {
         volaniSouboru.close = [](int fd) {
           ::close(fd);
           ++preruseni;
           errno = EINTR;
           return -1;
         };
       }},
  };
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt"), odkaz = Cesta("odkaz.txt");
  fs::create_symlink("body.txt", odkaz);
  const TStringList nove = {"A 1 2 3", "B 4 5 6"};
  const std::map<std::string, std::string> atributy = {{"user.xdg.tags", "Plzeň"}, {"user.xdg.comment", "body"}};
  for (const auto& p : pripady) {
    if (std::string(p.nazev) == "fchown" && ::geteuid() != 0) continue;  // only root gives a file to another user
    preruseni = 0;
    for (const bool naMiste : {false, true}) {
      const std::string nazev = std::string(p.nazev) + (naMiste ? ", na miste" : "");
      fs::remove(cesta);
      fs::remove(druhy);
      Zapis(cesta, std::string(500, 'x'));
      ASSERT_EQ(::chmod(cesta.c_str(), 0604), 0);
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(cesta.c_str(), kJina, kSpolecna), 0);
      }
      for (const auto& [jmeno, hodnota] : atributy) {
        if (::setxattr(cesta.c_str(), jmeno.c_str(), hodnota.data(), hodnota.size(), 0) != 0)
          GTEST_SKIP() << "the file system of the temporary folder refuses user attributes: " << std::strerror(errno);
      }
      if (naMiste) fs::create_hard_link(cesta, druhy);
      struct stat predtim {}, st {};
      ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);
      std::string zprava;
      TStringList nactene;
      {
        Podvrh podvrh;
        p.podvrhni();
        zprava = Zprava([&] { UlozTextovySoubor(odkaz, nove); });
        nactene = NactiTextovySoubor(odkaz);
      }
      EXPECT_EQ(zprava, "(nic)") << nazev;
      EXPECT_TRUE(fs::is_symlink(odkaz)) << nazev;
      EXPECT_EQ(Precti(cesta), "A 1 2 3\r\nB 4 5 6\r\n") << nazev;
      EXPECT_EQ(nactene, nove) << nazev;
      ASSERT_EQ(::stat(cesta.c_str(), &st), 0);
      EXPECT_EQ(st.st_ino != predtim.st_ino, !naMiste) << nazev << ": the way of saving changed";
      EXPECT_EQ(st.st_mode & 07777, 0604u) << nazev;
      if (::geteuid() == 0) {
        EXPECT_EQ(st.st_uid, kJina) << nazev;
      }
      EXPECT_EQ(Atributy(cesta), atributy) << nazev;
      const std::set<std::string> obsah = {"body.txt", "odkaz.txt", naMiste ? "kopie.txt" : "body.txt"};
      EXPECT_EQ(Obsah(), obsah) << nazev;
    }
    EXPECT_GT(preruseni, 0) << p.nazev << " was never called";
  }
}


// An error the C library would describe in English is described in Czech,
// one that is not named by its number: no system text reaches a message.
TEST_F(Soubory, ChybySystemuCesky) {
  const Pwrite selze = [](int, const void*, std::size_t, off_t) -> ssize_t {
    errno = chybaVolani;
    return -1;
  };
  const std::pair<int, std::string> pripady[] = {
      {EAGAIN, "prostředek je dočasně nedostupný"},
      {EXDEV, "soubory leží na různých discích"},
      {ENXIO, "zařízení nebo adresa neexistuje"},
      {ESTALE, "soubor na síťovém disku už není platný"},
      {EOPNOTSUPP, "operaci souborový systém nepodporuje"},
      {ETIMEDOUT, "vypršel časový limit"},
      {ENOTCONN, "spojení se síťovým diskem bylo přerušeno"},
      {EHWPOISON, "neznámá chyba systému (číslo " + std::to_string(EHWPOISON) + ")"},
      {4321, "neznámá chyba systému (číslo 4321)"},
  };
  const fs::path cesta = Cesta("body.txt");
  for (const auto& [cislo, popis] : pripady) {
    chybaVolani = cislo;
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.pwrite = selze;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"A 1 2 3"}); });
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit (zápis): " + popis + ". Soubor nebyl vytvořen.");
    EXPECT_EQ(zprava.find(std::strerror(cislo)), std::string::npos) << zprava;
  }
}

// The check whether the file may be written fails: only a refusal or a
// read-only disk says the file is protected; another error is named as it is.
TEST_F(Soubory, SelhaneOvereniPristupuRekneProc) {
  const Pristup selze = [](int slozka, const char* soubor, int rezim, int priznaky) {
    if (rezim != W_OK) return ::faccessat(slozka, soubor, rezim, priznaky);
    errno = chybaVolani;
    return -1;
  };
  const std::pair<int, std::string> pripady[] = {
      {EIO, "(ověření přístupu): chyba vstupu/výstupu"},
      {ETIMEDOUT, "(ověření přístupu): vypršel časový limit"},
      {EACCES, "(soubor je chráněn proti zápisu): přístup byl odepřen"},
      {EROFS, "(soubor je chráněn proti zápisu): disk je jen pro čtení"},
  };
  const fs::path cesta = Cesta("body.txt");
  Zapis(cesta, "stary\r\n");
  for (const auto& [cislo, duvod] : pripady) {
    chybaVolani = cislo;
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.faccessat = selze;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit " + duvod + ". Původní soubor zůstal beze změny.");
    EXPECT_EQ(Precti(cesta), "stary\r\n");
  }
}

// A temporary file that cannot be removed after a failed save is named in
// the message, and said to have stayed only when it did. Where the save
// would go on in place instead, a temporary file left behind refuses it.
TEST_F(Soubory, NeodstranitelnyDocasnySouborJeJmenovan) {
  const Pwrite nezapise = [](int, const void*, std::size_t, off_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  // An access list that cannot be taken from the new file sends the save in place.
  const Odeber neodebere = [](int, const char*) {
    errno = EPERM;
    return -1;
  };
  const Odstran neodstrani = [](int, const char*, int) {
    errno = chybaVolani;
    return -1;
  };
  // Answers a failure though the file went (as a network file system may).
  const Odstran odstraniAPresto = [](int slozka, const char* soubor, int priznaky) {
    ::unlinkat(slozka, soubor, priznaky);
    errno = EIO;
    return -1;
  };
  struct Pripad {
    const char* nazev;
    bool existuje;
    Pwrite pwrite;  // nullptr: the real call
    Odeber fremovexattr;
    Odstran unlinkat;
    int chyba;             // for neodstrani
    std::string zprava;    // after the file's name; @ for the temporary file's name; empty: saved
  };
  const Pripad pripady[] = {
      {"novy soubor, disk jen pro cteni", false, nezapise, nullptr, neodstrani, EROFS,
       "(zápis): chyba vstupu/výstupu. Soubor nebyl vytvořen. Dočasný soubor @ zůstal na disku: disk je jen pro "
       "čtení."},
      {"stary soubor, chyba pri odstraneni", true, nezapise, nullptr, neodstrani, EIO,
       "(zápis): chyba vstupu/výstupu. Původní soubor zůstal beze změny. Dočasný soubor @ zůstal na disku: chyba "
       "vstupu/výstupu."},
      {"soubor presto zmizel", true, nezapise, nullptr, odstraniAPresto, 0,
       "(zápis): chyba vstupu/výstupu. Původní soubor zůstal beze změny."},
      {"misto zapisu na miste", true, nullptr, neodebere, neodstrani, EROFS,
       "(odstranění dočasného souboru): disk je jen pro čtení. Původní soubor zůstal beze změny. Dočasný soubor @ "
       "zůstal na disku."},
      {"zapis na miste, soubor presto zmizel", true, nullptr, neodebere, odstraniAPresto, 0, ""},
  };
  const fs::path cesta = Cesta("body.txt");
  for (const auto& p : pripady) {
    for (const std::string& jmeno : Obsah()) fs::remove(Cesta(jmeno));
    if (p.existuje) Zapis(cesta, "stary\r\n");
    chybaVolani = p.chyba;
    std::string zprava;
    {
      Podvrh podvrh;
      if (p.pwrite) volaniSouboru.pwrite = p.pwrite;
      if (p.fremovexattr) volaniSouboru.fremovexattr = p.fremovexattr;
      volaniSouboru.unlinkat = p.unlinkat;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    std::set<std::string> obsah = Obsah();
    std::string docasny;
    for (const std::string& jmeno : obsah)
      if (jmeno.starts_with(".vk")) docasny = jmeno;
    const bool zustal = p.zprava.find('@') != std::string::npos;
    EXPECT_EQ(!docasny.empty(), zustal) << p.nazev;
    std::string ocekavana = p.zprava.empty() ? "(nic)" : "Soubor „" + cesta.string() + "“ nelze uložit " + p.zprava;
    if (zustal) ocekavana.replace(ocekavana.find('@'), 1, "„" + Cesta(docasny).string() + "“");
    EXPECT_EQ(zprava, ocekavana) << p.nazev;
    obsah.erase(docasny);
    EXPECT_EQ(obsah, p.existuje ? std::set<std::string>{"body.txt"} : std::set<std::string>{}) << p.nazev;
    if (p.existuje) {
      EXPECT_EQ(Precti(cesta), p.zprava.empty() ? "novy\r\n" : "stary\r\n") << p.nazev;
    }
  }
}

// A folder's default access list in the binary form of its extended
// attribute (version 2, then entries of tag, permissions and id, little
// endian): user::rw-, user:<uzivatel>:rw-, group::r--, mask::rw-, other::---.
std::string VychoziSeznamPristupu(std::uint32_t uzivatel) {
  std::string bajty;
  const auto cislo = [&](std::uint32_t hodnota, int bajtu) {
    for (int i = 0; i < bajtu; ++i) bajty += static_cast<char>((hodnota >> (8 * i)) & 0xFF);
  };
  const auto polozka = [&](std::uint16_t znacka, std::uint16_t prava, std::uint32_t id) {
    cislo(znacka, 2);
    cislo(prava, 2);
    cislo(id, 4);
  };
  constexpr std::uint32_t kBezId = 0xFFFFFFFF;
  cislo(2, 4);
  polozka(0x01, 6, kBezId);    // the owner
  polozka(0x02, 6, uzivatel);  // a named user
  polozka(0x04, 4, kBezId);    // the group
  polozka(0x10, 6, kBezId);    // the mask
  polozka(0x20, 0, kBezId);    // others
  return bajty;
}

// A file replaced in a folder with a default access list gets no more access
// than the old file gave: the list the new file inherits is taken off, and
// the mode is the old one exactly. Where the list cannot be taken off, the
// file is written in place, which keeps its access. A new file takes the
// folder's list, as any file made there does.
TEST_F(Soubory, ZdedenySeznamPristupuSeOdebere) {
  const std::string seznam = VychoziSeznamPristupu(65534);
  if (::setxattr(slozka_.c_str(), "system.posix_acl_default", seznam.data(), seznam.size(), 0) != 0)
    GTEST_SKIP() << "the file system of the temporary folder keeps no access lists: " << std::strerror(errno);
  const Odeber neodebere = [](int, const char*) {
    errno = EPERM;
    return -1;
  };
  struct Pripad {
    const char* nazev;
    Odeber fremovexattr;  // nullptr: the real call
    bool nahrazen;
  };
  const Pripad pripady[] = {
      {"seznam se odebere", nullptr, true},
      {"seznam nelze odebrat", neodebere, false},
  };
  const fs::path cesta = Cesta("body.txt");
  const auto maSeznam = [](const fs::path& soubor) {
    return ::lgetxattr(soubor.c_str(), "system.posix_acl_access", nullptr, 0) >= 0 || errno != ENODATA;
  };
  for (const auto& p : pripady) {
    fs::remove(cesta);
    Zapis(cesta, "stary\r\n");
    ASSERT_EQ(::removexattr(cesta.c_str(), "system.posix_acl_access"), 0) << p.nazev;
    ASSERT_EQ(::chmod(cesta.c_str(), 0640), 0);
    ASSERT_FALSE(maSeznam(cesta));
    struct stat predtim {}, potom {};
    ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);
    std::string zprava;
    {
      Podvrh podvrh;
      if (p.fremovexattr) volaniSouboru.fremovexattr = p.fremovexattr;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    ASSERT_EQ(::stat(cesta.c_str(), &potom), 0);
    EXPECT_EQ(potom.st_ino != predtim.st_ino, p.nahrazen) << p.nazev;
    EXPECT_FALSE(maSeznam(cesta)) << p.nazev;
    EXPECT_EQ(potom.st_mode & 07777, 0640u) << p.nazev;
    EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
    EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"}) << p.nazev;
  }
  UlozTextovySoubor(Cesta("novy.txt"), {"novy"});
  EXPECT_TRUE(maSeznam(Cesta("novy.txt")));
}

// Whether a file has an access list that cannot be asked for (a signal, a
// failing disk): the save does not take it for a file without one, which
// replacement would leave without its list, but writes it in place.
TEST_F(Soubory, SeznamPristupuKteryNelzeZjistitZustane) {
  const fs::path cesta = Cesta("body.txt");
  Zapis(cesta, "stary\r\n");
  std::string seznam = VychoziSeznamPristupu(65534);
  if (::setxattr(cesta.c_str(), "system.posix_acl_access", seznam.data(), seznam.size(), 0) != 0)
    GTEST_SKIP() << "the file system of the temporary folder keeps no access lists: " << std::strerror(errno);
  using Cti = decltype(TVolaniSouboru::fgetxattr);
  const Cti selze = [](int, const char*, void*, std::size_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  static Cti selhani = nullptr;
  selhani = selze;
  const PodvrzeneVolani pripady[] = {
      {"preruseno", Prerusene<&TVolaniSouboru::fgetxattr>::Podvrhni},
      {"chyba disku", [] { volaniSouboru.fgetxattr = selhani; }},
  };
  for (const auto& p : pripady) {
    struct stat predtim {}, potom {};
    ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);
    std::string zprava;
    {
      Podvrh podvrh;
      p.podvrhni();
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    ASSERT_EQ(::stat(cesta.c_str(), &potom), 0);
    EXPECT_EQ(potom.st_ino, predtim.st_ino) << p.nazev << ": replaced";
    EXPECT_EQ(::lgetxattr(cesta.c_str(), "system.posix_acl_access", nullptr, 0), static_cast<ssize_t>(seznam.size()))
        << p.nazev;
    EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
  }
}

// Whether the user nobody (65534, in no group of its own) can open the file
// for reading or for writing; nullopt when the child cannot become nobody.
std::optional<bool> NiktoOtevre(const fs::path& soubor) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(2);
    for (const int priznaky : {O_RDONLY, O_WRONLY}) {
      const int fd = ::open(soubor.c_str(), priznaky | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::_exit(1);
    }
    ::_exit(0);
  }
  int stav = 0;
  if (pid < 0 || ::waitpid(pid, &stav, 0) != pid || !WIFEXITED(stav) || WEXITSTATUS(stav) == 2) return std::nullopt;
  return WEXITSTATUS(stav) == 1;
}

// The folder whose temporary files the stand-ins below look at, the calls
// they saw and the temporary files nobody could open before one of them.
fs::path hlidanaSlozka;
int hlidanychVolani = 0;
std::vector<std::string> otevreneDocasne;

void ZkusOtevritDocasne() {
  ++hlidanychVolani;
  for (const auto& polozka : fs::directory_iterator(hlidanaSlozka)) {
    const std::string jmeno = polozka.path().filename();
    if (!jmeno.starts_with(".vk")) continue;
    const std::optional<bool> otevre = NiktoOtevre(polozka.path());
    if (!otevre || *otevre) otevreneDocasne.push_back(jmeno + " before call " + std::to_string(hlidanychVolani));
  }
}

// Tries whether nobody can open a temporary file before each call.
bool Hlidani(bool&) {
  ZkusOtevritDocasne();
  return false;
}

// A call that first tries whether nobody can open a temporary file, then is
// made.
template <auto Clen>
using Hlidane = Obalene<Clen, Hlidani>;

template <auto... Cleny>
void HlidejVse() {
  (Hlidane<Cleny>::Podvrhni(), ...);
}

// While a file is replaced, no one may open the temporary file who could not
// open the old one: the user nobody, to whom the old file is closed, tries at
// every system call of the save, since through a descriptor opened early he
// would read the saved text after the rename. A file of mode 600 in a folder
// open to all (the umask would give a new file 644), and one of 640 in a
// folder whose default access list lets nobody read and write (a new file
// would inherit the entry). The file keeps its owner, group and mode and
// gets no list; a new file is still made by the umask and the folder's list.
TEST_F(Soubory, DocasnySouborNeotevreNikdoCizi) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as the user nobody and giving files to others need root";
  const mode_t umask = ::umask(022);
  const std::string seznam = VychoziSeznamPristupu(65534);
  const fs::path otevrena = Cesta("otevrena"), sdilena = Cesta("sdilena");
  for (const fs::path& slozka : {slozka_, otevrena, sdilena}) {
    fs::create_directories(slozka);
    ASSERT_EQ(::chmod(slozka.c_str(), 0755), 0);
  }
  if (::setxattr(sdilena.c_str(), "system.posix_acl_default", seznam.data(), seznam.size(), 0) != 0) {
    ::umask(umask);
    GTEST_SKIP() << "the file system of the temporary folder keeps no access lists: " << std::strerror(errno);
  }
  struct Pripad {
    const char* nazev;
    fs::path slozka;
    mode_t prava;
  };
  const Pripad pripady[] = {
      {"soubor 600 ve slozce 755", otevrena, 0600},
      {"soubor 640 ve slozce s vychozim seznamem", sdilena, 0640},
  };
  const auto maSeznam = [](const fs::path& soubor) {
    return ::lgetxattr(soubor.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
  };
  for (const auto& p : pripady) {
    const fs::path cesta = p.slozka / "body.txt", novy = p.slozka / "novy.txt";
    Zapis(cesta, "stary\r\n");
    ASSERT_EQ(::removexattr(cesta.c_str(), "system.posix_acl_access") == 0 || errno == ENODATA, true);
    ASSERT_EQ(::chown(cesta.c_str(), kJina, kSpolecna), 0);
    ASSERT_EQ(::chmod(cesta.c_str(), p.prava), 0);
    ASSERT_EQ(NiktoOtevre(cesta), false) << p.nazev;
    struct stat predtim {}, potom {};
    ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);

    hlidanaSlozka = p.slozka;
    hlidanychVolani = 0;
    otevreneDocasne.clear();
    std::string zprava;
    {
      Podvrh podvrh;
      using T = TVolaniSouboru;
      HlidejVse<&T::pwrite, &T::ftruncate, &T::fsync, &T::fallocate, &T::flistxattr, &T::fgetxattr, &T::fsetxattr,
                &T::fremovexattr, &T::openat, &T::close, &T::fstatat, &T::fstat, &T::faccessat, &T::fchmod,
                &T::fchown, &T::renameat2, &T::unlinkat, &T::readlinkat, &T::lseek, &T::flock>();
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    EXPECT_EQ(otevreneDocasne, std::vector<std::string>{}) << p.nazev;
    EXPECT_GE(hlidanychVolani, 10) << p.nazev;

    ASSERT_EQ(::stat(cesta.c_str(), &potom), 0);
    EXPECT_NE(potom.st_ino, predtim.st_ino) << p.nazev << ": not replaced";
    EXPECT_EQ(potom.st_mode & 07777, p.prava) << p.nazev;
    EXPECT_EQ(potom.st_uid, kJina) << p.nazev;
    EXPECT_EQ(potom.st_gid, kSpolecna) << p.nazev;
    EXPECT_FALSE(maSeznam(cesta)) << p.nazev;
    EXPECT_EQ(NiktoOtevre(cesta), false) << p.nazev;
    EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
    EXPECT_EQ(ObsahSlozky(p.slozka), std::set<std::string>{"body.txt"}) << p.nazev;

    // A new file: the umask's 644 in the open folder, the folder's list (and
    // with it nobody's entry) in the other.
    UlozTextovySoubor(novy, {"novy"});
    struct stat st {};
    ASSERT_EQ(::stat(novy.c_str(), &st), 0);
    const bool sdilenaSlozka = p.slozka == sdilena;
    EXPECT_EQ(maSeznam(novy), sdilenaSlozka) << p.nazev;
    if (!sdilenaSlozka) {
      EXPECT_EQ(st.st_mode & 07777, 0644u) << p.nazev;
    }
    EXPECT_EQ(NiktoOtevre(novy), true) << p.nazev;
    fs::remove(cesta);
    fs::remove(novy);
  }
  ::umask(umask);
}

// 8 MB of ext4 with only a few inodes, all of which a test takes.
class MalyDiskBezInodu : public MalyDisk {
 protected:
  MalyDiskBezInodu() : MalyDisk("ext4", 8, "-N 32") {}
};

// With every inode taken but blocks free, no temporary file can be made: an
// existing file is written in place and saved; a new file cannot be made,
// and the message says why, not that the disk is full, which df would belie.
// A disk without a free block is still full.
TEST_F(MalyDiskBezInodu, UlozeniBezVolnehoInodu) {
  const fs::path cesta = bod_ / "body.txt", novy = bod_ / "novy.txt";
  Zapis(cesta, ZakodujRadky(RadkyBodu(20'000, 'S')));
  int vyplni = 0;
  for (;; ++vyplni) {
    const std::string jmeno = (bod_ / ("v" + std::to_string(vyplni))).string();
    const int fd = ::open(jmeno.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
      ASSERT_EQ(errno, ENOSPC);
      break;
    }
    ::close(fd);
  }
  ASSERT_GT(Volno(), 1'000'000u);
  const TStringList nove = RadkyBodu(50'000, 'N');
  EXPECT_EQ(Zprava([&] { UlozTextovySoubor(cesta, nove); }), "(nic)");
  EXPECT_TRUE(Precti(cesta) == ZakodujRadky(nove));
  EXPECT_EQ(Zprava([&] { UlozTextovySoubor(novy, nove); }),
            "Soubor „" + novy.string() +
                "“ nelze uložit (do složky nelze zapisovat): na disku nelze vytvořit další soubor, nejsou na něm "
                "volné i-uzly. Soubor nebyl vytvořen.");
  EXPECT_FALSE(fs::exists(novy));
  EXPECT_EQ(ObsahSlozky(bod_).size(), static_cast<std::size_t>(vyplni) + 2);  // lost+found and body.txt

  // The other way round: inodes free, every block taken (root's reserve
  // too). The new file is made, and its text finds the disk full.
  for (int i = 0; i < 4; ++i) fs::remove(bod_ / ("v" + std::to_string(i)));
  const int fd = ::open((bod_ / "v0").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  const std::string blok(1024, 'v');
  while (::write(fd, blok.data(), blok.size()) > 0) {
  }
  ASSERT_EQ(errno, ENOSPC);
  ::close(fd);
  struct statvfs disk {};
  ASSERT_EQ(::statvfs(bod_.c_str(), &disk), 0);
  ASSERT_GE(disk.f_ffree, 3u);
  EXPECT_EQ(Zprava([&] { UlozTextovySoubor(novy, nove); }),
            "Soubor „" + novy.string() + "“ nelze uložit (zápis): na disku není místo. Soubor nebyl vytvořen.");
  EXPECT_FALSE(fs::exists(novy));
  // Where the folder itself needs a block more for the new name.
  std::string zprava;
  {
    Podvrh podvrh;
    volaniSouboru.openat = [](int slozka, const char* soubor, int priznaky, mode_t prava) {
      if ((priznaky & O_CREAT) == 0) return ::openat(slozka, soubor, priznaky, prava);
      errno = ENOSPC;
      return -1;
    };
    zprava = Zprava([&] { UlozTextovySoubor(novy, nove); });
  }
  EXPECT_EQ(zprava, "Soubor „" + novy.string() +
                        "“ nelze uložit (do složky nelze zapisovat): na disku není místo. Soubor nebyl vytvořen.");
}

// ---------------------------------------------------------------------------
// Saves that other users and programs interfere with

// Links in a folder open to every user, with the sticky bit (as /tmp), and
// in others, saved through as root. A link that another user planted there
// is not followed, wherever it leads and wherever it is met: as the name
// saved as or as a folder of the path, in the path as typed or in a link's
// target, relative or absolute, after "." and "..". The save is refused,
// naming the link, and nothing is written or made anywhere. Root's own
// links, the folder owner's links and links in a folder without the sticky
// bit are followed, folders included, and ".." after a link's folder is the
// parent of the folder it leads to, as the kernel takes it.
TEST_F(Soubory, CiziOdkazVeSdileneSlozce) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root";
  constexpr uid_t kNikdo = 65534;
  const fs::path tajna = Cesta("R"), sdilena = Cesta("S"), vlastni = Cesta("T");
  struct Odkaz {
    const char* jmeno;  // in the test's folder
    const char* cil;    // absolute in the test's folder when it starts with @, else as it stands
    uid_t vlastnik;
  };
  struct Pripad {
    const char* nazev;
    mode_t pravaSdilene;
    uid_t vlastnikSdilene;
    std::vector<Odkaz> odkazy;
    const char* ulozit;     // the path saved as, in the test's folder
    const char* odmitnuty;  // the link the refusal names; null: saved
    const char* zapsany = nullptr;  // the file that then holds the text
  };
  const Pripad pripady[] = {
      {"cizi odkaz na soubor", 01777, 0, {{"S/out.txt", "@R/victim.conf", kNikdo}}, "S/out.txt", "S/out.txt"},
      {"cizi odkaz na chybejici soubor", 01777, 0, {{"S/out.txt", "@R/new.conf", kNikdo}}, "S/out.txt", "S/out.txt"},
      {"cizi odkaz na vlastni odkaz", 01777, 0,
       {{"S/out.txt", "@T/mine.txt", kNikdo}, {"T/mine.txt", "@R/victim.conf", 0}}, "S/out.txt", "S/out.txt"},
      {"vlastni odkaz na cizi odkaz", 01777, 0,
       {{"T/mine.txt", "@S/out.txt", 0}, {"S/out.txt", "@R/victim.conf", kNikdo}}, "T/mine.txt", "S/out.txt"},
      {"cizi odkaz na slozku, existujici soubor", 01777, 0, {{"S/dl", "@R", kNikdo}}, "S/dl/victim.conf", "S/dl"},
      {"cizi odkaz na slozku, novy soubor", 01777, 0, {{"S/dl", "@R", kNikdo}}, "S/dl/new.txt", "S/dl"},
      {"cizi relativni odkaz na slozku", 01777, 0, {{"S/dl", "../R", kNikdo}}, "S/dl/victim.conf", "S/dl"},
      {"vlastni odkaz vede pres cizi odkaz na slozku", 01777, 0,
       {{"S/e", "dl/via.txt", 0}, {"S/dl", "@R", kNikdo}}, "S/e", "S/dl"},
      {"cizi odkaz na slozku za vlastnim odkazem", 01777, 0, {{"T/mine", "@S/dl", 0}, {"S/dl", "@R", kNikdo}},
       "T/mine/victim.conf", "S/dl"},
      {"cizi odkaz na slozku za teckou a dvema teckami", 01777, 0, {{"S/dl", "@R", kNikdo}},
       "S/./sub/../dl/victim.conf", "S/dl"},
      {"vlastni odkaz", 01777, 0, {{"S/out.txt", "@R/victim.conf", 0}}, "S/out.txt", nullptr, "R/victim.conf"},
      {"vlastni odkaz na slozku", 01777, 0, {{"S/dl", "@R", 0}}, "S/dl/victim.conf", nullptr, "R/victim.conf"},
      {"odkaz majitele slozky", 01777, kNikdo, {{"S/out.txt", "@R/victim.conf", kNikdo}}, "S/out.txt", nullptr,
       "R/victim.conf"},
      {"odkaz majitele slozky na slozku", 01777, kNikdo, {{"S/dl", "@R", kNikdo}}, "S/dl/new.txt", nullptr, "R/new.txt"},
      {"cizi odkaz ve slozce bez sticky bitu", 0777, 0, {{"S/out.txt", "@R/victim.conf", kNikdo}}, "S/out.txt",
       nullptr, "R/victim.conf"},
      {"cizi odkaz na slozku ve slozce bez sticky bitu", 0777, 0, {{"S/dl", "@R", kNikdo}}, "S/dl/victim.conf",
       nullptr, "R/victim.conf"},
      {"dve tecky za odkazem na slozku", 01777, 0, {{"T/jump", "@R/sub", 0}}, "T/jump/../victim.conf", nullptr,
       "R/victim.conf"},
  };
  for (const auto& p : pripady) {
    for (const fs::path& slozka : {tajna, sdilena, vlastni}) {
      fs::remove_all(slozka);
      fs::create_directory(slozka);
    }
    fs::create_directory(sdilena / "sub");
    fs::create_directory(tajna / "sub");
    ASSERT_EQ(::chmod(tajna.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(sdilena.c_str(), p.pravaSdilene), 0);
    ASSERT_EQ(::chown(sdilena.c_str(), p.vlastnikSdilene, p.vlastnikSdilene), 0);
    Zapis(tajna / "victim.conf", "SECRET\n");
    ASSERT_EQ(::chmod((tajna / "victim.conf").c_str(), 0600), 0);
    for (const auto& o : p.odkazy) {
      const std::string cil = o.cil;
      fs::create_symlink(cil.starts_with('@') ? Cesta(cil.substr(1)) : fs::path(cil), Cesta(o.jmeno));
      ASSERT_EQ(::lchown(Cesta(o.jmeno).c_str(), o.vlastnik, o.vlastnik), 0);
    }
    const auto obsah = [&] {
      std::map<std::string, std::set<std::string>> o;
      for (const fs::path& slozka : {tajna, sdilena, vlastni, tajna / "sub"}) o[slozka.string()] = ObsahSlozky(slozka);
      return o;
    };
    const auto predtim = obsah();
    const fs::path jmeno = Cesta(p.ulozit);
    const std::string zprava = Zprava([&] { UlozTextovySoubor(jmeno, {"A 1 2 3"}); });
    for (const auto& o : p.odkazy) EXPECT_TRUE(fs::is_symlink(Cesta(o.jmeno))) << p.nazev;
    if (p.odmitnuty == nullptr) {
      EXPECT_EQ(zprava, "(nic)") << p.nazev;
      EXPECT_EQ(Precti(Cesta(p.zapsany)), "A 1 2 3\r\n") << p.nazev;
      continue;
    }
    EXPECT_EQ(zprava, "Soubor „" + jmeno.string() + "“ nelze uložit: symbolický odkaz „" + Cesta(p.odmitnuty).string() +
                          "“ ve sdílené složce patří jinému uživateli než vám nebo majiteli složky, a proto nebyl "
                          "sledován. Nic nebylo zapsáno.")
        << p.nazev;
    EXPECT_EQ(Precti(tajna / "victim.conf"), "SECRET\n") << p.nazev;
    EXPECT_EQ(obsah(), predtim) << p.nazev;
  }
}

// What another user does, once, between the save's look at the path and its
// first opening of a file to lock, write or make (the stand-in of openat
// below); null once it is done.
void (*zamena)() = nullptr;

int OtevriPoZamene(int slozka, const char* soubor, int priznaky, mode_t prava) {
  if ((priznaky & O_PATH) == 0 && zamena != nullptr) std::exchange(zamena, nullptr)();
  return ::openat(slozka, soubor, priznaky, prava);
}

// A folder of the path renamed aside, a link to another folder in its place.
struct {
  fs::path slozka, stranou, cizi;
} zamenaSlozky;

void ZamenSlozku() {
  fs::rename(zamenaSlozky.slozka, zamenaSlozky.stranou);
  fs::create_symlink(zamenaSlozky.cizi, zamenaSlozky.slozka);
  if (::geteuid() == 0) ::lchown(zamenaSlozky.slozka.c_str(), 65534, 65534);
}

// Another user renames a folder of the path aside and puts in its place a
// link to a folder only the saver may write, after the save has looked the
// path up. The save goes on in the folder it looked up, renamed or not, by
// replacement or in place, and never into the other one.
TEST_F(Soubory, SlozkaZamenenaBehemUlozeni) {
  const fs::path slozka = Cesta("d"), stranou = Cesta("d.stranou"), cizi = Cesta("R2");
  struct Pripad {
    const char* nazev;
    bool existuje;
    bool dvaOdkazy;  // written in place
  };
  const Pripad pripady[] = {
      {"novy soubor", false, false},
      {"nahrazeni", true, false},
      {"na miste", true, true},
  };
  for (const auto& p : pripady) {
    for (const fs::path& f : {slozka, stranou, cizi}) fs::remove_all(f);
    fs::create_directory(slozka);
    fs::create_directory(cizi);
    ASSERT_EQ(::chmod(cizi.c_str(), 0700), 0);
    if (p.existuje) Zapis(slozka / "out.txt", "stary\r\n");
    if (p.dvaOdkazy) fs::create_hard_link(slozka / "out.txt", slozka / "kopie.txt");
    std::string zprava;
    {
      Podvrh podvrh;
      zamenaSlozky = {slozka, stranou, cizi};
      zamena = ZamenSlozku;
      volaniSouboru.openat = OtevriPoZamene;
      zprava = Zprava([&] { UlozTextovySoubor(slozka / "out.txt", {"novy"}); });
    }
    EXPECT_EQ(zamena, nullptr) << p.nazev << ": nothing was opened to write";
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    EXPECT_EQ(Precti(stranou / "out.txt"), "novy\r\n") << p.nazev;
    EXPECT_EQ(ObsahSlozky(cizi), std::set<std::string>{}) << p.nazev;
    if (p.dvaOdkazy) {
      EXPECT_EQ(Precti(stranou / "kopie.txt"), "novy\r\n") << p.nazev << ": not saved in place";
    }
  }
}

// What another user puts under the name saved as: a symbolic link to a
// file only the saver may write, or a second name of that file.
struct {
  fs::path jmeno, obet;
} zamenaSouboru;

void ZamenSoubor(bool symbolickym) {
  const fs::path nove = zamenaSouboru.jmeno.string() + ".zamena";
  if (symbolickym) {
    fs::create_symlink(zamenaSouboru.obet, nove);
    if (::geteuid() == 0) ::lchown(nove.c_str(), 65534, 65534);
  } else {
    fs::create_hard_link(zamenaSouboru.obet, nove);
  }
  fs::rename(nove, zamenaSouboru.jmeno);
}
void ZamenOdkazem() { ZamenSoubor(true); }
void ZamenPevnymOdkazem() { ZamenSoubor(false); }

// The file swapped for another one between the save's checks and its
// opening: whichever way it would be saved, it is written or replaced only
// where it is the file checked, or not at all, and what the name pointed to
// stays as it was. Without a swap both are saved, the linked one in place.
TEST_F(Soubory, SouborZamenenyPredZapisem) {
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt"), obet = Cesta("victim.conf");
  struct Pripad {
    const char* nazev;
    bool dvaOdkazy;
    void (*zamen)();    // null: no swap
    const char* duvod;  // why the save is refused; null: it is saved
  };
  const Pripad pripady[] = {
      {"jeden odkaz", false, nullptr, nullptr},
      {"dva odkazy", true, nullptr, nullptr},
      {"jeden odkaz, zamenen za symbolicky odkaz", false, ZamenOdkazem, "soubor byl mezitím nahrazen symbolickým odkazem"},
      {"jeden odkaz, zamenen za pevny odkaz", false, ZamenPevnymOdkazem, "soubor byl mezitím nahrazen jiným souborem"},
      {"dva odkazy, zamenen za symbolicky odkaz", true, ZamenOdkazem, "soubor byl mezitím nahrazen symbolickým odkazem"},
      {"dva odkazy, zamenen za pevny odkaz", true, ZamenPevnymOdkazem, "soubor byl mezitím nahrazen jiným souborem"},
  };
  for (const auto& p : pripady) {
    for (const fs::path& f : {cesta, druhy, obet}) fs::remove(f);
    Zapis(obet, "SECRET\n");
    ASSERT_EQ(::chmod(obet.c_str(), 0600), 0);
    Zapis(cesta, "stary\r\n");
    if (p.dvaOdkazy) fs::create_hard_link(cesta, druhy);
    std::string zprava;
    {
      Podvrh podvrh;
      zamenaSouboru = {cesta, obet};
      zamena = p.zamen;
      volaniSouboru.openat = OtevriPoZamene;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(zamena, nullptr) << p.nazev << ": no file was opened to write";
    EXPECT_EQ(Precti(obet), "SECRET\n") << p.nazev;
    if (p.duvod != nullptr) {
      EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit (otevření): " + p.duvod +
                            ". Původní soubor zůstal beze změny.")
          << p.nazev;
      if (p.dvaOdkazy) {
        EXPECT_EQ(Precti(druhy), "stary\r\n") << p.nazev;
      }
      continue;
    }
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    EXPECT_FALSE(fs::is_symlink(cesta)) << p.nazev;
    EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
    if (p.dvaOdkazy) {
      EXPECT_EQ(Precti(druhy), "novy\r\n") << p.nazev << ": not saved in place";
    }
  }
}

// The second of two saves of one file at once, which the stand-ins below
// start while the first is at a call of its own, then let the first go on.
fs::path druhaCesta;
TStringList druheRadky;
std::string druhaZprava;
std::thread druheUlozeni;

bool SpustDruhe(bool& spusteno) {
  if (!spusteno) {
    spusteno = true;
    druheUlozeni = std::thread([] { druhaZprava = Zprava([] { UlozTextovySoubor(druhaCesta, druheRadky); }); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return false;
}

template <auto Clen>
using SeDruhym = Obalene<Clen, SpustDruhe>;

// Two programs save one file with two links at once, 20 points and 30, the
// second while the first is at its reservation, a write, its flush or its
// cut. The second waits for the first to end: both say they saved, and the
// file holds the second one's text, whole.
TEST_F(Soubory, DveUlozeniNaraz) {
  using T = TVolaniSouboru;
  const PodvrzeneVolani pripady[] = {
      {"rezervace", SeDruhym<&T::fallocate>::Podvrhni},
      {"zapis", SeDruhym<&T::pwrite>::Podvrhni},
      {"zapis na disk", SeDruhym<&T::fsync>::Podvrhni},
      {"zkraceni", SeDruhym<&T::ftruncate>::Podvrhni},
  };
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  const TStringList prvni = NoveBody(20);
  druheRadky = RadkyBodu(30 * 40, 'D');
  for (const auto& p : pripady) {
    fs::remove(cesta);
    fs::remove(druhy);
    Zapis(cesta, ZakodujRadky(RadkyBodu(25 * 40, 'S')));
    fs::create_hard_link(cesta, druhy);
    druhaCesta = cesta;
    druhaZprava = "(nespusteno)";
    std::string zprava;
    {
      Podvrh podvrh;
      p.podvrhni();
      zprava = Zprava([&] { UlozTextovySoubor(cesta, prvni); });
      if (druheUlozeni.joinable()) druheUlozeni.join();
    }
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    EXPECT_EQ(druhaZprava, "(nic)") << p.nazev;
    EXPECT_TRUE(Precti(druhy) == ZakodujRadky(druheRadky)) << p.nazev;
  }
}

// A save in a child process, beside one of the test's own. The way it saves
// is the file's; its stand-ins (priprav) only slow it or send it in place.
// It tells its message and the moment it ended through a pipe.
struct Potomek {
  pid_t pid = -1;
  int roura = -1;
};

// Now, on the clock that every process shares.
std::int64_t Ted() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

Potomek UlozVPotomkovi(void (*priprav)(), const fs::path& cesta, const TStringList& radky) {
  int roura[2];
  if (::pipe(roura) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(roura[0]);
    if (priprav) priprav();
    const std::string zprava = Zprava([&] { UlozTextovySoubor(cesta, radky); });
    const std::string vysledek = std::to_string(Ted()) + " " + zprava;
    const ssize_t zapsano = ::write(roura[1], vysledek.data(), vysledek.size());
    ::_exit(zapsano == static_cast<ssize_t>(vysledek.size()) ? 0 : 1);
  }
  ::close(roura[1]);
  return {pid, roura[0]};
}

// The message of the child's save and when it ended.
std::pair<std::string, std::int64_t> KonecPotomka(const Potomek& potomek) {
  std::string text;
  char blok[4096];
  for (ssize_t n; (n = ::read(potomek.roura, blok, sizeof blok)) > 0;) text.append(blok, static_cast<std::size_t>(n));
  ::close(potomek.roura);
  int stav = 0;
  ::waitpid(potomek.pid, &stav, 0);
  const std::size_t mezera = text.find(' ');
  if (mezera == std::string::npos) return {"(the child ended without a message)", 0};
  return {text.substr(mezera + 1), std::stoll(text.substr(0, mezera))};
}

// Stand-ins that shape a save: one that may not write the folder (so it
// writes in place what it would replace), one slowed at its first write, one
// slowed after its rename, before the flush of the folder.
void VPotomkoviNaMiste() {
  volaniSouboru.faccessat = [](int slozka, const char* soubor, int rezim, int priznaky) {
    if (rezim == (W_OK | X_OK)) {
      errno = EACCES;
      return -1;
    }
    return ::faccessat(slozka, soubor, rezim, priznaky);
  };
}
void VPotomkoviPomalyZapis() {
  volaniSouboru.pwrite = [](int fd, const void* bajty, std::size_t kolik, off_t kam) {
    static bool pomalu = true;
    if (std::exchange(pomalu, false)) std::this_thread::sleep_for(std::chrono::seconds(1));
    return ::pwrite(fd, bajty, kolik, kam);
  };
}
void VPotomkoviPomaluPoPrejmenovani() {
  volaniSouboru.renameat2 = [](int ze, const char* z, int doSlozky, const char* na, unsigned priznaky) {
    const int vysledek = ::renameat2(ze, z, doSlozky, na, priznaky);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return vysledek;
  };
}
void VPotomkoviNaMistePomalyZapis() {
  VPotomkoviNaMiste();
  VPotomkoviPomalyZapis();
}

// Two saves of one file at once, each its own way: the first, in a child
// process, is slowed at a write or after its rename; the second starts
// during that time. Whoever saves waits for the lock of the file it
// replaces or writes, and checks once it has it that the name still names
// that file, so both say they saved and the file holds the whole text of
// the one that ended last; a save that waited for the lock of a file that
// the other one replaced starts again on the new file. Also where both make
// a new file, the second one taking the name while the first one writes.
TEST_F(Soubory, DveUlozeniNarazKazdymZpusobem) {
  struct Pripad {
    const char* nazev;
    bool existuje;
    void (*prvni)();  // the child's stand-ins
    void (*druhe)();  // the test's own for its save; null: none
  };
  const Pripad pripady[] = {
      {"na miste pomalu pri zapisu, pak nahrazenim", true, VPotomkoviNaMistePomalyZapis, nullptr},
      {"nahrazenim pomalu po prejmenovani, pak na miste", true, VPotomkoviPomaluPoPrejmenovani, VPotomkoviNaMiste},
      {"nahrazenim pomalu po prejmenovani, pak nahrazenim", true, VPotomkoviPomaluPoPrejmenovani, nullptr},
      // The second waits for the lock of the old file, which the first
      // replaces meanwhile: it starts again on the new one.
      {"nahrazenim pomalu pri zapisu, pak na miste", true, VPotomkoviPomalyZapis, VPotomkoviNaMiste},
      {"nahrazenim pomalu pri zapisu, pak nahrazenim", true, VPotomkoviPomalyZapis, nullptr},
      {"novy soubor pomalu po prejmenovani, pak novy soubor", false, VPotomkoviPomaluPoPrejmenovani, nullptr},
      {"novy soubor pomalu pri zapisu, pak novy soubor", false, VPotomkoviPomalyZapis, nullptr},
  };
  const fs::path cesta = Cesta("body.txt");
  const TStringList prvniRadky = RadkyBodu(20 * 40, 'P'), druheRadky = RadkyBodu(30 * 40, 'D');
  for (const auto& p : pripady) {
    for (const std::string& jmeno : Obsah()) fs::remove(Cesta(jmeno));
    if (p.existuje) Zapis(cesta, ZakodujRadky(RadkyBodu(25 * 40, 'S')));
    const Potomek prvni = UlozVPotomkovi(p.prvni, cesta, prvniRadky);
    ASSERT_GE(prvni.pid, 0) << p.nazev;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string zprava;
    std::int64_t konec = 0;
    {
      Podvrh podvrh;
      if (p.druhe) p.druhe();
      zprava = Zprava([&] { UlozTextovySoubor(cesta, druheRadky); });
      konec = Ted();
    }
    const auto [zpravaPrvniho, konecPrvniho] = KonecPotomka(prvni);
    EXPECT_EQ(zpravaPrvniho, "(nic)") << p.nazev;
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    const bool prvniPosledni = konecPrvniho > konec;
    EXPECT_TRUE(Precti(cesta) == ZakodujRadky(prvniPosledni ? prvniRadky : druheRadky))
        << p.nazev << ": the file does not hold the text of the save that ended last, the "
        << (prvniPosledni ? "first" : "second");
    EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"}) << p.nazev;
  }
}

// What the stand-ins below saw: the calls that wrote and flushed the
// temporary file before it was given to another user, and whether another
// user is to swap it for a link before the rename.
int zapisuPredPredanim = 0, zapisuNaDiskPredPredanim = 0;
bool predano = false;
bool podvrhnoutOdkaz = false;
fs::path obetOdkazu;

// The file saved belongs to another user, in a folder open to all with the
// sticky bit. The temporary file is given to that user only once its text
// is written and flushed. Should that user then remove it and put a link to
// a file only root may write in its place before the rename, the save says
// that its text is in no file, and the link's target stays as it was.
TEST_F(Soubory, DocasnySouborPredanyPredPrejmenovanim) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root";
  constexpr uid_t kNikdo = 65534;
  const fs::path sdilena = Cesta("T"), tajna = Cesta("R"), cesta = sdilena / "f";
  obetOdkazu = tajna / "secret";
  for (const bool utok : {false, true}) {
    for (const fs::path& slozka : {sdilena, tajna}) {
      fs::remove_all(slozka);
      fs::create_directory(slozka);
    }
    ASSERT_EQ(::chmod(sdilena.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(tajna.c_str(), 0700), 0);
    Zapis(obetOdkazu, "SECRET\n");
    Zapis(cesta, "stary\r\n");
    ASSERT_EQ(::chown(cesta.c_str(), kNikdo, kNikdo), 0);
    zapisuPredPredanim = zapisuNaDiskPredPredanim = 0;
    predano = false;
    podvrhnoutOdkaz = utok;
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.pwrite = [](int fd, const void* bajty, std::size_t kolik, off_t kam) {
        if (!predano) ++zapisuPredPredanim;
        return ::pwrite(fd, bajty, kolik, kam);
      };
      volaniSouboru.fsync = [](int fd) {
        if (!predano) ++zapisuNaDiskPredPredanim;
        return ::fsync(fd);
      };
      volaniSouboru.fchown = [](int fd, uid_t vlastnik, gid_t skupina) {
        predano = true;
        return ::fchown(fd, vlastnik, skupina);
      };
      volaniSouboru.renameat2 = [](int ze, const char* z, int doSlozky, const char* na, unsigned priznaky) {
        if (std::exchange(podvrhnoutOdkaz, false)) {
          ::unlinkat(ze, z, 0);
          ::symlinkat(obetOdkazu.c_str(), ze, z);
          ::fchownat(ze, z, kNikdo, kNikdo, AT_SYMLINK_NOFOLLOW);
        }
        return ::renameat2(ze, z, doSlozky, na, priznaky);
      };
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_TRUE(predano) << utok;
    EXPECT_GE(zapisuPredPredanim, 1) << utok << ": given away before its text was written";
    EXPECT_GE(zapisuNaDiskPredPredanim, 1) << utok << ": given away before its text was flushed";
    EXPECT_EQ(Precti(obetOdkazu), "SECRET\n") << utok;
    if (!utok) {
      EXPECT_EQ(zprava, "(nic)");
      EXPECT_EQ(Precti(cesta), "novy\r\n");
      EXPECT_EQ(fs::status(cesta).type(), fs::file_type::regular);
      continue;
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                          "“ nelze uložit (ověření uložení): zapsaný soubor byl odstraněn nebo nahrazen, buď ještě "
                          "jako dočasný soubor před přejmenováním, nebo po něm. Text tak není v žádném souboru. Pod "
                          "jménem souboru je nyní symbolický odkaz.");
    EXPECT_TRUE(fs::is_symlink(cesta));
  }
}

// Set by a stand-in at the moment after which a check of the file is to
// fail once (selzeKontrola), with EIO.
bool selzeKontrola = false;
int KontrolaSelze() {
  selzeKontrola = false;
  errno = EIO;
  return -1;
}

// A check that fails is said as such, never taken for another user's doing
// nor for a loss: the examination of the name after the rename (the text is
// there), the examination of the name once the file is locked (nothing has
// changed), and the examination of the file written in place before its
// bits are given back (the text is whole and flushed).
TEST_F(Soubory, SelhanaKontrolaNeniZamena) {
  const Fstatat fstatat = [](int slozka, const char* soubor, struct stat* st, int priznaky) {
    return selzeKontrola ? KontrolaSelze() : ::fstatat(slozka, soubor, st, priznaky);
  };
  const Fstat fstat = [](int fd, struct stat* st) { return selzeKontrola ? KontrolaSelze() : ::fstat(fd, st); };
  struct Pripad {
    const char* nazev;
    bool dvaOdkazy;
    void (*podvrhni)();  // what makes the next check fail
    Fstatat fstatat;     // nullptr: the real call
    Fstat fstat;
    std::string zprava;  // after the file's name
    bool ulozeno;        // the file holds the new text
  };
  const Pripad pripady[] = {
      {"jmeno po prejmenovani", false,
       [] {
         volaniSouboru.renameat2 = [](int ze, const char* z, int doSlozky, const char* na, unsigned priznaky) {
           selzeKontrola = true;
           return ::renameat2(ze, z, doSlozky, na, priznaky);
         };
       },
       fstatat, nullptr,
       "(ověření uložení): chyba vstupu/výstupu. Nový text byl uložen pod jménem souboru, nepodařilo se však ověřit, "
       "že tam zůstal.",
       true},
      {"jmeno po zamceni", true,
       [] {
         volaniSouboru.flock = [](int fd, int operace) {
           selzeKontrola = true;
           return ::flock(fd, operace);
         };
       },
       fstatat, nullptr, "(otevření): chyba vstupu/výstupu. Původní soubor zůstal beze změny.", false},
      {"prava po zkraceni", true,
       [] {
         volaniSouboru.ftruncate = [](int fd, off_t delka) {
           selzeKontrola = true;
           return ::ftruncate(fd, delka);
         };
       },
       nullptr, fstat,
       "(obnovení práv): chyba vstupu/výstupu. Nový text byl zapsán celý, nepodařilo se však ověřit, že soubor "
       "nepřišel o svá práva.",
       true},
  };
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  for (const auto& p : pripady) {
    fs::remove(cesta);
    fs::remove(druhy);
    Zapis(cesta, std::string(3000, 'x'));
    if (p.dvaOdkazy) fs::create_hard_link(cesta, druhy);
    std::string zprava;
    {
      Podvrh podvrh;
      selzeKontrola = false;
      p.podvrhni();
      if (p.fstatat) volaniSouboru.fstatat = p.fstatat;
      if (p.fstat) volaniSouboru.fstat = p.fstat;
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit " + p.zprava) << p.nazev;
    EXPECT_EQ(Precti(cesta), p.ulozeno ? "novy\r\n" : std::string(3000, 'x')) << p.nazev;
    const std::set<std::string> obsah = {"body.txt", p.dvaOdkazy ? "kopie.txt" : "body.txt"};
    EXPECT_EQ(Obsah(), obsah) << p.nazev;
  }
}

// A file's capabilities (security.capability) in their binary form,
// revision 2, effective: CAP_NET_BIND_SERVICE permitted.
std::string Schopnosti() {
  std::string bajty;
  for (const std::uint32_t slovo : {0x02000001u, 1u << 10, 0u, 0u, 0u})
    for (int i = 0; i < 4; ++i) bajty += static_cast<char>((slovo >> (8 * i)) & 0xFF);
  return bajty;
}

// What a write clears comes back after the save, by replacement and in
// place: the set-user-id and set-group-id bits of a user's own file, which
// the kernel clears at that user's write, and the capabilities of root's
// file, which it clears at any write.
TEST_F(Soubory, PravaKtereZapisRusi) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user and giving capabilities need root";
  struct Pripad {
    const char* nazev;
    mode_t prava;
    bool dvaOdkazy;    // written in place
    bool schopnosti;   // root's file with capabilities, saved by root
  };
  const Pripad pripady[] = {
      {"4755 nahrazenim", 04755, false, false}, {"4755 na miste", 04755, true, false},
      {"2755 nahrazenim", 02755, false, false}, {"2755 na miste", 02755, true, false},
      {"6755 nahrazenim", 06755, false, false}, {"6755 na miste", 06755, true, false},
      {"schopnosti nahrazenim", 0755, false, true}, {"schopnosti na miste", 0755, true, true},
  };
  const fs::path slozka = Cesta("uzivatel"), cesta = slozka / "body.txt", druhy = slozka / "kopie.txt";
  fs::create_directory(slozka);
  ASSERT_EQ(::chown(slozka.c_str(), kUzivatel, kVlastni), 0);
  const std::string schopnosti = Schopnosti();
  for (const auto& p : pripady) {
    fs::remove(cesta);
    fs::remove(druhy);
    Zapis(cesta, std::string(3000, 'x'));
    if (p.dvaOdkazy) fs::create_hard_link(cesta, druhy);
    if (!p.schopnosti) {
      ASSERT_EQ(::chown(cesta.c_str(), kUzivatel, kVlastni), 0);
    } else if (::setxattr(cesta.c_str(), "security.capability", schopnosti.data(), schopnosti.size(), 0) != 0) {
      GTEST_SKIP() << "the file system of the temporary folder refuses capabilities: " << std::strerror(errno);
    }
    ASSERT_EQ(::chmod(cesta.c_str(), p.prava), 0);
    struct stat predtim {}, potom {};
    ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);
    const auto uloz = [&] { UlozTextovySoubor(cesta, {"A 1 2 3"}); };
    EXPECT_EQ(p.schopnosti ? Zprava(uloz) : JakoUzivatel(kUzivatel, kVlastni, {kVlastni}, uloz), "(nic)") << p.nazev;
    ASSERT_EQ(::stat(cesta.c_str(), &potom), 0);
    EXPECT_EQ(Precti(cesta), "A 1 2 3\r\n") << p.nazev;
    EXPECT_EQ(potom.st_ino == predtim.st_ino, p.dvaOdkazy) << p.nazev << ": not saved the way expected";
    EXPECT_EQ(potom.st_mode & 07777, p.prava) << p.nazev;
    if (p.schopnosti) {
      std::string hodnota(64, '\0');
      const ssize_t delka = ::getxattr(cesta.c_str(), "security.capability", hodnota.data(), hodnota.size());
      hodnota.resize(static_cast<std::size_t>(std::max<ssize_t>(delka, 0)));
      EXPECT_TRUE(hodnota == schopnosti) << p.nazev << ": the capabilities were lost";
    }
  }
}

// A file that another program keeps locked: the save waits for it, and
// saves once it is released; one kept locked longer is refused, unchanged.
TEST_F(Soubory, ZamcenySoubor) {
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  for (const bool uvolni : {true, false}) {
    fs::remove(cesta);
    fs::remove(druhy);
    Zapis(cesta, "stary\r\n");
    fs::create_hard_link(cesta, druhy);
    const int zamek = ::open(druhy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zamek, 0);
    ASSERT_EQ(::flock(zamek, LOCK_EX), 0);
    std::thread uvolneni;
    if (uvolni) {
      uvolneni = std::thread([zamek] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(zamek);
      });
    }
    const std::string zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    if (uvolni) {
      uvolneni.join();
      EXPECT_EQ(zprava, "(nic)");
      EXPECT_EQ(Precti(druhy), "novy\r\n");
    } else {
      ::close(zamek);
      EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                            "“ nelze uložit (zamčení): soubor právě ukládá nebo má zamčený jiný program. Původní "
                            "soubor zůstal beze změny.");
      EXPECT_EQ(Precti(druhy), "stary\r\n");
    }
  }
}

// The search for the holes of a sparse file fails at each of its calls in
// turn: what it did not find counts as data, and the old text past a
// shorter new one becomes zeros all the same. A save killed at any call
// after it leaves the old text, the new one or a file a load refuses, never
// the new points followed by old ones; a failed cut says truly that the
// whole new text is followed by zeros.
TEST_F(Soubory, SelhaneHledaniDer) {
  static int hledani = 0, selzeHledani = 0;
  const auto lseek = [](int fd, off_t kam, int odkud) -> off_t {
    if (++hledani != selzeHledani) return ::lseek(fd, kam, odkud);
    errno = EIO;
    return -1;
  };
  const Ftruncate ftruncate = [](int, off_t) {
    errno = EIO;
    return -1;
  };
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  for (const TMisto misto : {TMisto::BezRezervace, TMisto::BezDer}) {
    const UlozeniNaMiste p = {"ridky soubor", 8192, 300'000, 100'000, misto};
    const TStringList nove = NoveNaMiste(p);
    const std::string noveBajty = ZakodujRadky(nove);
    for (selzeHledani = 1;; ++selzeHledani) {
      const std::string nazev =
          std::string(misto == TMisto::BezDer ? "bez der" : "bez rezervace") + ", hledani " + std::to_string(selzeHledani);
      Podvrh podvrh;
      volaniSouboru.lseek = lseek;
      for (int k = 1; k < 100; ++k) {
        const std::string stare = StaryNaMiste(p, cesta, druhy);
        hledani = 0;
        const bool zabit = UlozAZabij(k, true, misto, cesta, nove);
        const TStav stav = StavSouboru(druhy, stare, noveBajty);
        EXPECT_NE(stav, TStav::Chybny) << nazev << ", killed at call " << k;
        if (!zabit) break;
      }
      StaryNaMiste(p, cesta, druhy);
      hledani = 0;
      volaniSouboru.ftruncate = ftruncate;
      volaniSouboru.fallocate = FallocateMista(misto);
      const std::string zprava = Zprava([&] { UlozTextovySoubor(cesta, nove); });
      const std::string bajty = Precti(druhy);
      EXPECT_TRUE(zprava.ends_with("Nový text byl zapsán celý, soubor však zůstal delší, s nulovými bajty za textem."))
          << nazev << ": " << zprava;
      EXPECT_TRUE(bajty.starts_with(noveBajty) && bajty.find_first_not_of('\0', noveBajty.size()) == std::string::npos)
          << nazev;
      if (hledani < selzeHledani) break;
    }
    EXPECT_GE(selzeHledani, 4);
  }
}

// ---------------------------------------------------------------------------
// The name taken, the file moved, calls a file system lacks

// Waits, up to five seconds, until something stands at the name, then
// renames: a save of a new name that another user takes meanwhile.
int PrejmenujAzJeJmenoZabrane(int ze, const char* z, int doSlozky, const char* na, unsigned priznaky) {
  struct stat st {};
  for (int i = 0; i < 5000 && (priznaky & RENAME_NOREPLACE) != 0 &&
                  ::fstatat(doSlozky, na, &st, AT_SYMLINK_NOFOLLOW) != 0;
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return ::renameat2(ze, z, doSlozky, na, priznaky);
}

// Whether the folder holds a save's temporary file.
bool MaDocasnySoubor(const fs::path& slozka) {
  std::error_code chyba;
  for (const auto& polozka : fs::directory_iterator(slozka, chyba))
    if (polozka.path().filename().string().starts_with(".vk")) return true;
  return false;
}

// What another user or save does, once, when the save first finds the file
// it is to lock locked (the stand-in of flock below); null once it is done.
std::function<void()> priCekaniNaZamek;

int ZamkniPoCekani(int fd, int operace) {
  const int vysledek = ::flock(fd, operace);
  if (vysledek != 0 && errno == EWOULDBLOCK && priCekaniNaZamek) {
    std::exchange(priCekaniNaZamek, nullptr)();
    errno = EWOULDBLOCK;
  }
  return vysledek;
}

// A save that ran while another user took its name: in a folder open to all
// with the sticky bit, a new name is taken by another user's file of mode
// 0666 once the save's temporary file shows (as root and as a user who is
// not); an existing file of a user, which another save kept locked, is
// removed and its name taken by a third user's file. The save starts again
// only on a file of the user saving or of the owner of the file it began
// on; another user's file, and a second name of a file, are refused, with
// nothing written into them and no temporary file left behind.
TEST_F(Soubory, CiziSouborZabralJmeno) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of other users need root";
  constexpr uid_t kNikdo = 65534;
  constexpr uid_t kDruheJmeno = static_cast<uid_t>(-1);  // a second name of root's file jiny.txt
  struct Pripad {
    const char* nazev;
    bool existuje;      // x.txt of kJina, locked, removed and made anew; else a new name
    uid_t ukladajici;   // who saves
    uid_t vlastnik;     // of the file that takes the name
    const char* duvod;  // the step, why the save is refused and what became of the file; null: saved
  };
  const std::string cizi =
      "jméno souboru mezitím zabral soubor jiného uživatele. Text nebyl uložen a do toho souboru nebylo nic zapsáno.";
  const std::string noveCizi = "(přejmenování): " + cizi, poZamkuCizi = "(otevření): " + cizi;
  const std::string druhe =
      "(přejmenování): jméno souboru mezitím zabral jiný soubor. Text nebyl uložen a do toho souboru nebylo nic "
      "zapsáno.";
  const Pripad pripady[] = {
      {"nove jmeno, root, cizi soubor", false, 0, kNikdo, noveCizi.c_str()},
      {"nove jmeno, uzivatel, cizi soubor", false, kUzivatel, kNikdo, noveCizi.c_str()},
      {"nove jmeno, uzivatel, jeho soubor", false, kUzivatel, kUzivatel, nullptr},
      {"nove jmeno, root, druhe jmeno souboru", false, 0, kDruheJmeno, druhe.c_str()},
      {"po cekani na zamek, soubor tretiho uzivatele", true, 0, kNikdo, poZamkuCizi.c_str()},
      {"po cekani na zamek, soubor puvodniho vlastnika", true, 0, kJina, nullptr},
      {"po cekani na zamek, soubor ukladajiciho", true, 0, 0, nullptr},
  };
  const fs::path sdilena = Cesta("S"), jiny = Cesta("jiny.txt");
  for (const auto& p : pripady) {
    fs::remove_all(sdilena);
    fs::create_directory(sdilena);
    ASSERT_EQ(::chmod(sdilena.c_str(), 01777), 0);
    fs::remove(jiny);
    Zapis(jiny, "JINY\r\n");
    const fs::path cesta = sdilena / (p.existuje ? "x.txt" : "out.txt");
    int zamek = -1;
    if (p.existuje) {
      Zapis(cesta, "stary\r\n");
      ASSERT_EQ(::chown(cesta.c_str(), kJina, kJina), 0);
      zamek = ::open(cesta.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(zamek, 0);
      ASSERT_EQ(::flock(zamek, LOCK_EX), 0);
    }
    // The other user: takes the name as their own empty file, mode 0666,
    // where the save waits for the lock of the old file after it is
    // removed, else once the temporary file shows.
    const auto zaberJmeno = [&] {
      if (p.vlastnik == kDruheJmeno) {
        fs::create_hard_link(jiny, cesta);
      } else {
        const int fd = ::open(cesta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
          ::fchown(fd, p.vlastnik, p.vlastnik);
          ::fchmod(fd, 0666);
          ::close(fd);
        }
      }
      if (zamek >= 0) ::close(std::exchange(zamek, -1));
    };
    std::thread jiny_uzivatel([&] {
      if (p.existuje) return;
      for (int i = 0; i < 5000 && !MaDocasnySoubor(sdilena); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      zaberJmeno();
    });
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.renameat2 = PrejmenujAzJeJmenoZabrane;
      volaniSouboru.flock = ZamkniPoCekani;
      if (p.existuje) {
        priCekaniNaZamek = [&] {
          fs::remove(cesta);
          zaberJmeno();
        };
      }
      const auto uloz = [&] { UlozTextovySoubor(cesta, {"novy"}); };
      zprava = p.ukladajici == 0 ? Zprava(uloz) : JakoUzivatel(p.ukladajici, kVlastni, {kVlastni}, uloz);
      priCekaniNaZamek = nullptr;
    }
    if (zamek >= 0) ::close(zamek);
    jiny_uzivatel.join();
    EXPECT_EQ(Precti(jiny), "JINY\r\n") << p.nazev;
    std::set<std::string> obsah = {cesta.filename()};
    EXPECT_EQ(ObsahSlozky(sdilena), obsah) << p.nazev << ": a temporary file stayed";
    struct stat st {};
    ASSERT_EQ(::lstat(cesta.c_str(), &st), 0) << p.nazev;
    if (p.duvod == nullptr) {
      EXPECT_EQ(zprava, "(nic)") << p.nazev;
      EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
      EXPECT_EQ(st.st_uid, p.vlastnik) << p.nazev;
      continue;
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit " + p.duvod) << p.nazev;
    if (p.vlastnik != kDruheJmeno) {
      EXPECT_EQ(Precti(cesta), "") << p.nazev << ": the other user's file got the text";
      EXPECT_EQ(st.st_uid, p.vlastnik) << p.nazev;
      EXPECT_EQ(st.st_mode & 07777, 0666u) << p.nazev;
    }
  }
}

// A save that began with no file at the name, whose name another save took
// meanwhile, and that is refused on that file: the message says that file
// stayed unchanged, not that an original one did, nor that none was made.
TEST_F(Soubory, OdmitnutiPoZabraniJmenaRekneCoTamJe) {
  const fs::path cesta = Cesta("body.txt");
  static fs::path jmeno;
  jmeno = cesta;
  std::string zprava;
  {
    Podvrh podvrh;
    volaniSouboru.renameat2 = [](int ze, const char* z, int doSlozky, const char* na, unsigned priznaky) {
      if ((priznaky & RENAME_NOREPLACE) != 0) Soubory::Zapis(jmeno, "jiny\r\n");
      return ::renameat2(ze, z, doSlozky, na, priznaky);
    };
    volaniSouboru.flock = [](int fd, int operace) {
      struct stat st {}, jinyst {};
      if (::fstat(fd, &st) == 0 && ::stat(jmeno.c_str(), &jinyst) == 0 && st.st_ino == jinyst.st_ino) {
        errno = EIO;
        return -1;
      }
      return ::flock(fd, operace);
    };
    zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
  }
  EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                        "“ nelze uložit (zamčení): chyba vstupu/výstupu. Text nebyl uložen; soubor, který pod tímto "
                        "jménem mezitím uložilo jiné ukládání, zůstal beze změny.");
  EXPECT_EQ(Precti(cesta), "jiny\r\n");
  EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"});
}

// What someone who may rename in the folder does to the file saved, once:
// at the first write of a save in place, or right after a replacing save's
// rename.
void (*presun)() = nullptr;
struct {
  fs::path jmeno, jinam, druhy, obet;
} presunuti;

// Moves the file away; the name then holds nothing.
void Presun() { fs::rename(presunuti.jmeno, presunuti.jinam); }
// Moves it away and puts a link to another file at the name.
void PresunAOdkaz() {
  Presun();
  fs::create_symlink(presunuti.obet, presunuti.jmeno);
}
// Removes every name of the file.
void OdstranVse() {
  fs::remove(presunuti.jmeno);
  fs::remove(presunuti.druhy);
}

// A file moved away while it is saved: in place (a file of two links) during
// the write, by replacement right after the rename. The save says where its
// whole text is (in the file that stood at the name, now under another name,
// or in no file when every name was removed) and what the name holds now,
// never that it saved nor, after its rename, that the text was not saved.
TEST_F(Soubory, SouborPresunutyBehemUlozeni) {
  struct Pripad {
    const char* nazev;
    bool dvaOdkazy;  // written in place
    void (*presun)();
    const char* zprava;  // after "(ověření uložení): "
    bool vPresunutem;    // the moved file holds the new text
  };
  const Pripad pripady[] = {
      {"na miste, presunut a odkaz na miste", true, PresunAOdkaz,
       "soubor byl během ukládání přesunut jinam nebo odstraněn. Nový text byl zapsán celý do souboru, který pod "
       "tímto jménem stál, a je v něm pod jiným jménem. Pod jménem souboru je nyní symbolický odkaz.",
       true},
      {"na miste, presunut", true, Presun,
       "soubor byl během ukládání přesunut jinam nebo odstraněn. Nový text byl zapsán celý do souboru, který pod "
       "tímto jménem stál, a je v něm pod jiným jménem. Pod jménem souboru nyní nic není.",
       true},
      {"na miste, odstranena vsechna jmena", true, OdstranVse,
       "soubor byl během ukládání přesunut jinam nebo odstraněn. Nový text byl zapsán celý do souboru, který pod "
       "tímto jménem stál, ten však byl odstraněn i se všemi svými jmény, takže text není v žádném souboru. Pod "
       "jménem souboru nyní nic není.",
       false},
      {"nahrazenim, presunut po prejmenovani", false, Presun,
       "zapsaný soubor byl přesunut pod jiné jméno, buď ještě jako dočasný soubor před přejmenováním, nebo po něm. "
       "Celý nový text je v něm. Pod jménem souboru nyní nic není.",
       true},
      {"nahrazenim, presunut po prejmenovani a odkaz na miste", false, PresunAOdkaz,
       "zapsaný soubor byl přesunut pod jiné jméno, buď ještě jako dočasný soubor před přejmenováním, nebo po něm. "
       "Celý nový text je v něm. Pod jménem souboru je nyní symbolický odkaz.",
       true},
  };
  const fs::path cesta = Cesta("body.txt"), jinam = Cesta("presunuty.txt"), druhy = Cesta("kopie.txt"),
                 obet = Cesta("victim.conf");
  for (const auto& p : pripady) {
    for (const fs::path& f : {cesta, jinam, druhy, obet}) fs::remove(f);
    Zapis(obet, "SECRET\n");
    Zapis(cesta, "stary\r\n");
    if (p.dvaOdkazy) fs::create_hard_link(cesta, druhy);
    std::string zprava;
    {
      Podvrh podvrh;
      presunuti = {cesta, jinam, druhy, obet};
      presun = p.presun;
      volaniSouboru.pwrite = [](int fd, const void* bajty, std::size_t kolik, off_t kam) {
        struct stat st {};
        if (presun != nullptr && ::fstat(fd, &st) == 0 && st.st_nlink > 1) std::exchange(presun, nullptr)();
        return ::pwrite(fd, bajty, kolik, kam);
      };
      volaniSouboru.renameat2 = [](int ze, const char* z, int doSlozky, const char* na, unsigned priznaky) {
        const int vysledek = ::renameat2(ze, z, doSlozky, na, priznaky);
        if (presun != nullptr) std::exchange(presun, nullptr)();
        return vysledek;
      };
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(presun, nullptr) << p.nazev << ": nothing was moved";
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit (ověření uložení): " + p.zprava) << p.nazev;
    if (p.vPresunutem) {
      EXPECT_EQ(Precti(jinam), "novy\r\n") << p.nazev;
    }
    EXPECT_EQ(Precti(obet), "SECRET\n") << p.nazev;
  }
}

// The locked file that the stand-in below puts at the name when zabratJmeno
// is set, and whether the name still held it when its lock was let go.
bool zabratJmeno = false;
fs::path zabraneJmeno;
int zamcenyNaJmene = -1;
bool drzelJmenoDoKonce = false;

// Another save makes the name and keeps its file locked until the save
// finds it locked; then it looks whether the name still holds its file and
// lets it go. sDocasnymJmenem: it takes the name as a second name of its
// temporary file, and removes that name only then.
bool sDocasnymJmenem = false;
void ZaberJmeno() {
  const fs::path docasne = zabraneJmeno.parent_path() / ".vk0123abcd.tmp";
  const fs::path soubor = sDocasnymJmenem ? docasne : zabraneJmeno;
  zamcenyNaJmene = ::open(soubor.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ::flock(zamcenyNaJmene, LOCK_EX);
  std::ofstream(soubor, std::ios::binary) << "jiny\r\n";
  if (sDocasnymJmenem) fs::create_hard_link(docasne, zabraneJmeno);
  priCekaniNaZamek = [docasne] {
    if (sDocasnymJmenem) fs::remove(docasne);
    struct stat zamceny {}, naJmene {};
    drzelJmenoDoKonce = ::fstat(zamcenyNaJmene, &zamceny) == 0 && ::stat(zabraneJmeno.c_str(), &naJmene) == 0 &&
                        zamceny.st_ino == naJmene.st_ino;
    ::close(std::exchange(zamcenyNaJmene, -1));
  };
}

// A file system whose rename cannot keep a taken name (NFS answers EINVAL).
int RenameBezNoreplace(int ze, const char* z, int doSlozky, const char* na, unsigned priznaky) {
  if ((priznaky & RENAME_NOREPLACE) != 0) {
    if (std::exchange(zabratJmeno, false)) ZaberJmeno();
    errno = EINVAL;
    return -1;
  }
  return ::renameat2(ze, z, doSlozky, na, priznaky);
}

// New names on such a file system. A new file takes its name by a second
// name of the temporary file, which fails on a taken name as the rename
// would: a file that another save made there meanwhile and keeps locked is
// not replaced before that save lets it go, and the save then starts again
// on it, also while that file still has the other save's temporary name. A file system without second names either is refused, as no way
// remains to take a name without replacing what may stand there.
TEST_F(Soubory, NoveJmenoBezRenameNoreplace) {
  struct Pripad {
    const char* nazev;
    bool zabrane;        // another save makes the name at the save's rename, locked until the save waits
    bool bezOdkazu;      // nor second names (linkat answers EPERM)
    const char* zprava;  // after the name; null: saved
    bool sDocasnymJmenem = false;  // the other save's file has its temporary name too until its lock goes
  };
  const Pripad pripady[] = {
      {"volne jmeno", false, false, nullptr},
      {"jmeno zabrane zamcenym souborem", true, false, nullptr},
      {"jmeno zabrane druhym jmenem docasneho souboru", true, false, nullptr, true},
      {"bez pevnych odkazu", false, true,
       " nelze uložit (přejmenování): souborový systém neumí obsadit nové jméno tak, aby nepřepsal soubor, který by "
       "pod ním mezitím uložilo jiné ukládání. Soubor nebyl vytvořen."},
  };
  const fs::path cesta = Cesta("body.txt");
  zabraneJmeno = cesta;
  for (const auto& p : pripady) {
    for (const std::string& f : Obsah()) fs::remove(Cesta(f));
    drzelJmenoDoKonce = false;
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.renameat2 = RenameBezNoreplace;
      volaniSouboru.flock = ZamkniPoCekani;
      zabratJmeno = p.zabrane;
      sDocasnymJmenem = p.sDocasnymJmenem;
      if (p.bezOdkazu) {
        volaniSouboru.linkat = [](int, const char*, int, const char*, int) {
          errno = EPERM;
          return -1;
        };
      }
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
      priCekaniNaZamek = nullptr;
      if (zamcenyNaJmene >= 0) ::close(std::exchange(zamcenyNaJmene, -1));
    }
    if (p.zprava != nullptr) {
      EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“" + p.zprava) << p.nazev;
      EXPECT_EQ(Obsah(), std::set<std::string>{}) << p.nazev;
      continue;
    }
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
    EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"}) << p.nazev;
    if (p.zabrane) {
      EXPECT_TRUE(drzelJmenoDoKonce) << p.nazev << ": the locked file was replaced before its lock was let go";
    }
  }
}

// A file system that gives no lock (a lock service gone or out of locks, one
// that keeps none): a save in place is refused, since two at once would
// interleave their texts, with nothing written; a replacing save, which its
// check after the rename keeps safe, and a new file are saved. NFS gives an
// exclusive lock only through a descriptor open to write (EBADF otherwise,
// 0 here): there both ways lock and save.
TEST_F(Soubory, SouborBezZamku) {
  struct Pripad {
    const char* nazev;
    int chyba;  // what flock answers; EBADF only on a descriptor open to read alone
    bool existuje, dvaOdkazy;
    const char* proc;  // why it cannot be locked; null: saved
  };
  const Pripad pripady[] = {
      {"na miste, zamky dosly", ENOLCK, true, true, "služba zámků je nedostupná nebo jí došly zámky"},
      {"na miste, zamky nepodporovany", EOPNOTSUPP, true, true, "operaci souborový systém nepodporuje"},
      {"nahrazenim", ENOLCK, true, false, nullptr},
      {"novy soubor", ENOLCK, false, false, nullptr},
      {"NFS, na miste", EBADF, true, true, nullptr},
      {"NFS, nahrazenim", EBADF, true, false, nullptr},
  };
  static int chyba = 0;
  static int zamku = 0;  // locks taken through a descriptor open to write
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  for (const auto& p : pripady) {
    fs::remove(cesta);
    fs::remove(druhy);
    if (p.existuje) Zapis(cesta, "stary\r\n");
    if (p.dvaOdkazy) fs::create_hard_link(cesta, druhy);
    chyba = p.chyba;
    zamku = 0;
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.flock = [](int fd, int operace) {
        if (chyba != EBADF || (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
          errno = chyba;
          return -1;
        }
        ++zamku;
        return ::flock(fd, operace);
      };
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    if (p.chyba == EBADF) {
      EXPECT_GE(zamku, 1) << p.nazev << ": the old file was not locked";
    }
    if (p.proc == nullptr) {
      EXPECT_EQ(zprava, "(nic)") << p.nazev;
      EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
      if (p.dvaOdkazy) {
        EXPECT_EQ(Precti(druhy), "novy\r\n") << p.nazev << ": not saved in place";
      }
      continue;
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() + "“ nelze uložit (zamčení): soubor nelze zamknout (" + p.proc +
                          "), a přepsat ho bez zámku by mohlo smísit jeho text s textem jiného ukládání téhož "
                          "souboru. Nic nebylo zapsáno.")
        << p.nazev;
    EXPECT_EQ(Precti(druhy), "stary\r\n") << p.nazev;
  }
}

// A file on which another process holds a read lease (as a file server does
// for its clients): an opening to write would break it, so the replacing
// save locks through a descriptor opened to read and saves; a save in place,
// which must open it to write, is refused with a message that says another
// program holds the file open, and writes nothing.
TEST_F(Soubory, CteciZapujcka) {
  if (::geteuid() != 0) GTEST_SKIP() << "a lease on a file needs its owner or CAP_LEASE";
  const fs::path cesta = Cesta("body.txt"), druhy = Cesta("kopie.txt");
  for (const bool dvaOdkazy : {false, true}) {
    fs::remove(cesta);
    fs::remove(druhy);
    Zapis(cesta, "stary\r\n");
    if (dvaOdkazy) fs::create_hard_link(cesta, druhy);
    int roura[2];
    ASSERT_EQ(::pipe(roura), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGIO, SIG_IGN);
      const int fd = ::open(cesta.c_str(), O_RDONLY);
      const char stav = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0 ? 'L' : 'x';
      if (::write(roura[1], &stav, 1) != 1) ::_exit(1);
      ::pause();
      ::_exit(0);
    }
    ::close(roura[1]);
    char stav = 0;
    const bool zapujceno = ::read(roura[0], &stav, 1) == 1 && stav == 'L';
    ::close(roura[0]);
    const std::string zprava = zapujceno ? Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); }) : "";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (!zapujceno) GTEST_SKIP() << "the file system of the temporary folder gives no leases";
    if (!dvaOdkazy) {
      EXPECT_EQ(zprava, "(nic)");
      EXPECT_EQ(Precti(cesta), "novy\r\n");
      continue;
    }
    EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                          "“ nelze uložit (otevření): soubor má právě otevřený jiný program, který jeho změnu zatím "
                          "nedovoluje. Původní soubor zůstal beze změny.");
    EXPECT_EQ(Precti(druhy), "stary\r\n");
  }
}

// A save killed between taking a new name by a second name of its temporary
// file and removing that name leaves the file with two names. The next save
// of it removes the temporary one, under the file's lock, and saves the file
// as a file of one name, by replacement, also where no lock can be had; a
// name that only looks like a temporary one stays.
TEST_F(Soubory, ZbyleDocasneJmenoZmizi) {
  struct Pripad {
    const char* nazev;
    const char* druhe;  // the other name of the file
    bool bezZamku;      // flock answers ENOLCK
    bool odstraneno;    // the other name goes, and the file is replaced
  };
  const Pripad pripady[] = {
      {"docasne jmeno", ".vk89abcdef.tmp", false, true},
      {"docasne jmeno, bez zamku", ".vk89abcdef.tmp", true, true},
      {"jmeno jen podobne docasnemu", ".vk89ABCDEF.tmp", false, false},
  };
  static bool bezZamku = false;
  const fs::path cesta = Cesta("body.txt");
  for (const auto& p : pripady) {
    for (const std::string& f : Obsah()) fs::remove(Cesta(f));
    Zapis(cesta, "stary\r\n");
    fs::create_hard_link(cesta, Cesta(p.druhe));
    struct stat predtim {}, potom {};
    ASSERT_EQ(::stat(cesta.c_str(), &predtim), 0);
    bezZamku = p.bezZamku;
    std::string zprava;
    {
      Podvrh podvrh;
      volaniSouboru.flock = [](int fd, int operace) {
        if (!bezZamku) return ::flock(fd, operace);
        errno = ENOLCK;
        return -1;
      };
      zprava = Zprava([&] { UlozTextovySoubor(cesta, {"novy"}); });
    }
    EXPECT_EQ(zprava, "(nic)") << p.nazev;
    EXPECT_EQ(Precti(cesta), "novy\r\n") << p.nazev;
    ASSERT_EQ(::stat(cesta.c_str(), &potom), 0);
    if (p.odstraneno) {
      EXPECT_EQ(Obsah(), std::set<std::string>{"body.txt"}) << p.nazev;
      EXPECT_NE(potom.st_ino, predtim.st_ino) << p.nazev << ": not replaced";
    } else {
      EXPECT_EQ(Precti(Cesta(p.druhe)), "novy\r\n") << p.nazev << ": not saved in place";
    }
  }
}

}  // namespace
