#include "core/TextovySoubor.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Chyby.h"
#include "core/SeznamBodu.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class Soubory : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    slozka_ = fs::path(::testing::TempDir()) / (std::string("varkona_") + info->name());
    fs::remove_all(slozka_);
    fs::create_directories(slozka_);
  }
  void TearDown() override {
    std::error_code chyba;
    fs::permissions(slozka_, fs::perms::owner_all, fs::perm_options::add, chyba);
    fs::remove_all(slozka_, chyba);
  }
  fs::path Cesta(const std::string& jmeno) const { return slozka_ / jmeno; }
  void Zapis(const fs::path& cesta, const std::string& bajty) const {
    std::ofstream(cesta, std::ios::binary) << bajty;
  }
  static std::string Precti(const fs::path& cesta) {
    std::ifstream soubor(cesta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(soubor), {});
  }
  std::vector<std::string> Obsah() const {
    std::vector<std::string> jmena;
    for (const auto& polozka : fs::directory_iterator(slozka_)) jmena.push_back(polozka.path().filename());
    return jmena;
  }
  fs::path slozka_;
};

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

struct Kodovani {
  const char* nazev;
  std::string bajty;
};

TEST_F(Soubory, StejneBodyZeTriKodovani) {
  const Kodovani soubory[] = {
      {"UTF-8 s BOM", "\xEF\xBB\xBF" "\xC5\xBD\xC4\x8F\xC3\xA1r1 1.5 2,25 3\r\nH\xC5\xAFrka -4 5 6\r\n"},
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

struct Konce {
  std::string bajty;
  TStringList radky;
};

TEST(DekodujRadky, KonceRadku) {
  const Konce pripady[] = {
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
      // Without a mark even UTF-8 bytes are Windows-1250.
      {"\xC5\xBD", {"Ĺ˝"}},
      {"\xEF\xBB", {"ď»"}},
  };
  for (const auto& p : pripady) EXPECT_EQ(DekodujRadky(p.bajty), p.radky) << p.bajty;
}

struct SpatneBajty {
  std::string bajty;
  std::string zprava;
};

TEST(DekodujRadky, NeplatnyTextHlasiRadek) {
  const SpatneBajty pripady[] = {
      // 0x81 stands for no character in Windows-1250.
      {"a 1 2 3\r\nb\x81 1 2 3\r\n", "řádek 2 není platný text v kódování Windows-1250"},
      {"\xEF\xBB\xBF" "a\nb\nc\xC3(\n", "řádek 3 není platný text v kódování UTF-8"},
      {Utf16(u"a\r\n", true) + "b", "řádek 2 není platný text v kódování UTF-16LE"},
      {"\xFE\xFF\xD8\x00\x00\x61", "řádek 1 není platný text v kódování UTF-16BE"},
  };
  for (const auto& p : pripady) {
    try {
      DekodujRadky(p.bajty);
      FAIL() << p.zprava;
    } catch (const ChybaSouboru& e) {
      EXPECT_EQ(std::string(e.what()), p.zprava);
    }
  }
}

TEST(ZakodujRadky, Windows1250ACrLfZaKazdymRadkem) {
  EXPECT_EQ(ZakodujRadky({}), "");
  EXPECT_EQ(ZakodujRadky({""}), "\r\n");
  EXPECT_EQ(ZakodujRadky({"Příliš žluťoučký kůň", "", "§ € „x“"}),
            "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n\r\n\xA7 \x80 \x84x\x93\r\n");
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
      {{"a\xC3"}, "řádek 1 („a\xC3“) není platný text UTF-8"},
  };
  for (const auto& p : pripady) {
    try {
      ZakodujRadky(p.radky);
      FAIL() << p.zprava;
    } catch (const ChybaSouboru& e) {
      EXPECT_EQ(std::string(e.what()), p.zprava);
    }
  }
}

TEST_F(Soubory, UlozeniPrepiseCelySouborAZachovaPrava) {
  const fs::path cesta = Cesta("vystup.txt");
  Zapis(cesta, std::string(1000, 'x'));
  fs::permissions(cesta, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  UlozTextovySoubor(cesta, {"Čp 1", "2"});
  EXPECT_EQ(Precti(cesta), "\xC8p 1\r\n2\r\n");
  EXPECT_EQ(fs::status(cesta).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Obsah(), std::vector<std::string>{"vystup.txt"});
  EXPECT_EQ(NactiTextovySoubor(cesta), (TStringList{"Čp 1", "2"}));
}

TEST_F(Soubory, OdmitnuteUlozeniNicNezapise) {
  const fs::path cesta = Cesta("body.txt");
  Zapis(cesta, "stary obsah\r\n");
  try {
    UlozTextovySoubor(cesta, {"A 1 2 3", "Ж1 1 2 3"});
    FAIL();
  } catch (const ChybaSouboru& e) {
    EXPECT_EQ(std::string(e.what()), "Soubor „" + cesta.string() +
                                         "“ nelze uložit: řádek 2 („Ж1 1 2 3“) obsahuje znak „Ж“ (U+0416), "
                                         "který kódování Windows-1250 neumí zapsat. Nic nebylo zapsáno.");
  }
  EXPECT_EQ(Precti(cesta), "stary obsah\r\n");
  EXPECT_EQ(Obsah(), std::vector<std::string>{"body.txt"});
  // Nor is a new file created.
  EXPECT_THROW(UlozTextovySoubor(Cesta("novy.txt"), {"Ж"}), ChybaSouboru);
  EXPECT_FALSE(fs::exists(Cesta("novy.txt")));
}

TEST_F(Soubory, SelhanyZapisPonechaPuvodniSouborCely) {
  const fs::path cesta = Cesta("body.txt");
  const std::string puvodni = "A 1 2 3\r\nB 4 5 6\r\n";
  Zapis(cesta, puvodni);

  // The file size limit makes the write fail after the first kilobyte.
  struct sigaction ignoruj {}, predtim {};
  ignoruj.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignoruj, &predtim);
  rlimit limit{}, zaloha{};
  getrlimit(RLIMIT_FSIZE, &zaloha);
  limit = zaloha;
  limit.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const TStringList dlouhe(1000, "C 1234567,890   745123,456   312,123");
  std::string zprava;
  try {
    UlozTextovySoubor(cesta, dlouhe);
  } catch (const ChybaSouboru& e) {
    zprava = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &zaloha);
  sigaction(SIGXFSZ, &predtim, nullptr);

  EXPECT_EQ(zprava, "Soubor „" + cesta.string() +
                        "“ nelze uložit (zápis): soubor je příliš velký. Původní soubor zůstal beze změny.");
  EXPECT_EQ(Precti(cesta), puvodni);
  EXPECT_EQ(Obsah(), std::vector<std::string>{"body.txt"});
}

TEST_F(Soubory, SouborJenProCteniSeNeprepise) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const fs::path cesta = Cesta("chraneny.txt");
  Zapis(cesta, "stary\r\n");
  fs::permissions(cesta, fs::perms::owner_read);
  try {
    UlozTextovySoubor(cesta, {"novy"});
    FAIL();
  } catch (const ChybaSouboru& e) {
    EXPECT_EQ(std::string(e.what()), "Soubor „" + cesta.string() +
                                         "“ nelze uložit (soubor je chráněn proti zápisu): přístup byl odepřen. "
                                         "Původní soubor zůstal beze změny.");
  }
  EXPECT_EQ(Precti(cesta), "stary\r\n");
}

TEST_F(Soubory, ChybejiciSouborASlozka) {
  const fs::path chybi = Cesta("neni.txt");
  try {
    NactiTextovySoubor(chybi);
    FAIL();
  } catch (const ChybaSouboru& e) {
    EXPECT_EQ(std::string(e.what()), "Soubor „" + chybi.string() + "“ nelze otevřít: soubor nebo složka neexistuje.");
  }
  try {
    NactiTextovySoubor(slozka_);
    FAIL();
  } catch (const ChybaSouboru& e) {
    EXPECT_EQ(std::string(e.what()), "Soubor „" + slozka_.string() + "“ nelze přečíst: je to složka.");
  }
  const fs::path doNeexistujici = Cesta("neni") / "body.txt";
  try {
    UlozTextovySoubor(doNeexistujici, {"A 1 2 3"});
    FAIL();
  } catch (const ChybaSouboru& e) {
    EXPECT_EQ(std::string(e.what()), "Soubor „" + doNeexistujici.string() +
                                         "“ nelze uložit (dočasný soubor nelze vytvořit): soubor nebo složka "
                                         "neexistuje. Původní soubor zůstal beze změny.");
  }
}

TEST_F(Soubory, NeplatnySouborJmenujeSouborIRadek) {
  const fs::path cesta = Cesta("spatny.txt");
  Zapis(cesta, "a\r\n\x98");
  try {
    NactiTextovySoubor(cesta);
    FAIL();
  } catch (const ChybaSouboru& e) {
    EXPECT_EQ(std::string(e.what()), "Soubor „" + cesta.string() +
                                         "“ nelze načíst: řádek 2 není platný text v kódování Windows-1250.");
  }
}

TEST_F(Soubory, OdkazZustaneOdkazem) {
  const fs::path cil = Cesta("cil.txt"), odkaz = Cesta("odkaz.txt");
  Zapis(cil, "stary\r\n");
  fs::create_symlink(cil, odkaz);
  UlozTextovySoubor(odkaz, {"novy"});
  EXPECT_TRUE(fs::is_symlink(odkaz));
  EXPECT_EQ(Precti(cil), "novy\r\n");
}

}  // namespace
