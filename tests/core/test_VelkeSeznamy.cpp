// Lists long enough to be read and written on all cores: the same points and
// the same lines as one core gives, and the error of the first bad line in
// the file, wherever the segments run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/SeznamBodu.h"
#include "core/Soubezne.h"
#include "core/TextovySoubor.h"
#include "tests/PomuckyTestu.h"

namespace {

constexpr std::size_t kRadku = 60000;

// A deterministic spread of values.
Extended Hodnota(std::size_t i, int k) {
  const unsigned long long x =
      (i + 1) * 6364136223846793005ull + static_cast<unsigned long long>(k) * 1442695040888963407ull;
  return static_cast<Extended>(x >> 20) / static_cast<Extended>(1ull << (x % 40));
}

// Lines of every form a file may hold, a different one on each line.
std::string Radek(std::size_t i) {
  char text[160];
  const Extended x = Hodnota(i, 1), y = Hodnota(i, 2), z = Hodnota(i, 3);
  switch (i % 8) {
    case 0: std::snprintf(text, sizeof text, "%zu %.3Lf %.8Lf %.3Lf", i, x, y, z); break;
    case 1: std::snprintf(text, sizeof text, "\tČáslav-%zu\t%.20Lg\t\t%.6Le\t-%.2Lf\r", i, x, y, z); break;
    case 2: std::snprintf(text, sizeof text, "  B%zu   %.0Lf,5 %Lg %Lg kód poznámka", i, x, y, z); break;
    case 3: std::snprintf(text, sizeof text, "%zu 0000000000000000000000%.25Lf 1e-300 -0.000", i, x); break;
    case 4: std::snprintf(text, sizeof text, "%s%zu %.0Lf. ,%.0Lf %.4LE", std::string(40, 'N').c_str(), i, x, y, z);
      break;
    case 5: std::snprintf(text, sizeof text, "%zu 1234567890123456789012 %.9Lf 1.1e4932", i, y); break;
    case 6: std::snprintf(text, sizeof text, "%zu %.3Lf %.3Lf", i, x, y); break;
    default: std::snprintf(text, sizeof text, "Žďár\x01%zu +%.7Lf -%.7Lf 1e-4950", i, x, y); break;
  }
  return text;
}

TStringList Radky(std::size_t pocet) {
  TStringList radky(pocet);
  for (std::size_t i = 0; i < pocet; ++i) radky[i] = Radek(i);
  return radky;
}

// Lines of the forms above that all hold points (the seventh form gains its z).
TStringList DobreRadky() {
  TStringList radky = Radky(kRadku);
  for (std::size_t i = 6; i < kRadku; i += 8) radky[i] += " 7";
  return radky;
}

bool StejneBody(const TBod& a, const TBod& b) {
  return a.cislo == b.cislo && testy::StejneBity(a.x, b.x) && testy::StejneBity(a.y, b.y) &&
         testy::StejneBity(a.z, b.z);
}

// Each line's point as CtiBod reads it, to the bit.
TEST(VelkySeznam, CteniNaVsechJadrechDavaBodyRadekPoRadku) {
  const TStringList radky = DobreRadky();
  TSeznam seznam;
  seznam.NactiSeznam(radky);
  ASSERT_EQ(seznam.body.size(), kRadku);
  for (std::size_t i = 0; i < kRadku; ++i) {
    ASSERT_TRUE(StejneBody(seznam.body[i], CtiBod(radky[i]))) << "line " << i + 1 << ": " << radky[i];
  }
}

struct PripadChyby {
  const char* popis;
  std::vector<std::pair<std::size_t, std::string>> spatne;  // 0-based index, the bad line
  std::size_t radek;                                        // the line the error names
  std::string popisChyby;
};

void PrintTo(const PripadChyby& p, std::ostream* os) { *os << p.popis; }

class PrvniChyba : public ::testing::TestWithParam<PripadChyby> {};

// Whichever segment fails first in time, the first bad line in the file is
// the error; the list holds the points before it, and no more.
TEST_P(PrvniChyba, VPoradiSouboru) {
  const PripadChyby& p = GetParam();
  TStringList radky = DobreRadky();
  for (const auto& [index, radek] : p.spatne) radky[index] = radek;
  for (int opakovani = 0; opakovani < 3; ++opakovani) {
    TSeznam seznam;
    try {
      seznam.NactiSeznam(radky);
      FAIL() << "read without error";
    } catch (const MistoVSouboru& misto) {
      EXPECT_EQ(misto.Radek(), p.radek);
      EXPECT_EQ(misto.Popis(), p.popisChyby);
      // Still the error of its kind, with its own text.
      const auto* chyba = dynamic_cast<const std::exception*>(&misto);
      ASSERT_NE(chyba, nullptr);
      try {
        CtiBod(radky[p.radek - 1]);
        ADD_FAILURE() << "the line named reads";
      } catch (const ChybaIndexu& radkova) {
        EXPECT_NE(dynamic_cast<const ChybaIndexu*>(chyba), nullptr);
        EXPECT_STREQ(radkova.what(), chyba->what());
      } catch (const ChybaKonverze& radkova) {
        EXPECT_NE(dynamic_cast<const ChybaKonverze*>(chyba), nullptr);
        EXPECT_STREQ(radkova.what(), chyba->what());
      }
    }
    ASSERT_EQ(seznam.body.size(), p.radek - 1);
    for (std::size_t i = 0; i + 1 < p.radek; ++i) ASSERT_TRUE(StejneBody(seznam.body[i], CtiBod(radky[i]))) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    NactiSeznam, PrvniChyba,
    ::testing::Values(
        PripadChyby{"jen posledni, prazdny", {{kRadku - 1, ""}}, kRadku,
                    "Řádek 60000 je prázdný: soubor končí prázdným řádkem (na jeho konci jsou dva konce řádku "
                    "za sebou)."},
        PripadChyby{"na prvnim radku", {{0, "A 1 2"}}, 1, "Řádek 1: chybí třetí souřadnice."},
        PripadChyby{"pozdejsi useky maji chyby drive", {{59000, ""}, {45000, "A 1"}, {1234, "B x 2 3"}}, 1235,
                    "Řádek 1235: první souřadnice „x“ není číslo."},
        PripadChyby{"sousedni radky", {{30001, "C 1 2 3e99999"}, {30000, "D 1 2.2.2 3"}}, 30001,
                    "Řádek 30001: druhá souřadnice „2.2.2“ není číslo."},
        PripadChyby{"konec a zacatek useku", {{kRadku - 1, " \t "}, {kRadku / 2, "E"}}, kRadku / 2 + 1,
                    "Řádek 30001: chybí první souřadnice."}),
    [](const auto& info) {
      std::string n = info.param.popis;
      for (char& z : n) z = std::isalnum(static_cast<unsigned char>(z)) ? z : '_';
      return n;
    });

// A file of a million lines whose line 999,999 is bad: the message names it.
TEST(VelkySeznam, ChybaMilionteRadkyNeseSveCislo) {
  TStringList radky(1000000);
  for (std::size_t i = 0; i < radky.size(); ++i) radky[i] = std::to_string(i + 1) + " 1 2 3";
  radky[999998] = "999999 1 2";
  radky[999999] = "";
  TSeznam seznam;
  try {
    seznam.NactiSeznam(radky);
    FAIL() << "read without error";
  } catch (const ChybaIndexu& chyba) {
    EXPECT_STREQ(chyba.what(), "List index out of bounds (3)");
    EXPECT_EQ(TextChyby(chyba), "Řádek 999999: chybí třetí souřadnice.");
  }
  ASSERT_EQ(seznam.body.size(), 999998u);
  EXPECT_EQ(seznam.body[999997], (TBod{"999998", 1.0L, 2.0L, 3.0L}));
}

// Text too short to hold a point on every line (here a long run of empty
// lines after the bad one) is read block by block: the list holds every
// point before the bad line, those at the blocks' seams too, and no more.
TEST(VelkySeznam, KratkyTextCteBlokPoBloku) {
  constexpr std::size_t kDobrych = 200000;
  TStringList radky(3 * kDobrych);
  for (std::size_t i = 0; i < kDobrych; ++i) radky[i] = "a 1 2 " + std::to_string(i % 10);
  radky[kDobrych] = "a 1 2";
  TSeznam seznam;
  try {
    seznam.NactiSeznam(radky);
    FAIL() << "read without error";
  } catch (const MistoVSouboru& misto) {
    EXPECT_EQ(misto.Radek(), kDobrych + 1);
  }
  ASSERT_EQ(seznam.body.size(), kDobrych);
  for (const std::size_t i : {0ul, 65535ul, 65536ul, 131071ul, 131072ul, kDobrych - 1}) {
    EXPECT_EQ(seznam.body[i], (TBod{"a", 1.0L, 2.0L, static_cast<Extended>(i % 10)})) << i;
  }
}

// A list of many widths: empty and Czech numbers, negatives that round to
// zero, values of the exponent form, a wide entry in the last segment only.
TSeznam SeznamKZapisu() {
  TSeznam seznam(static_cast<int>(kRadku));
  for (std::size_t i = 0; i < kRadku; ++i) {
    TBod& bod = seznam.body[i];
    bod.cislo = i % 5 == 0 ? "" : (i % 5 == 1 ? "Říčany-" + std::to_string(i) : std::to_string(i));
    bod.x = Hodnota(i, 1) * (i % 2 ? 1 : -1);
    bod.y = i % 97 == 0 ? -0.0004L : Hodnota(i, 2);
    bod.z = i % 1001 == 0 ? 1234567890123456.0L : -Hodnota(i, 3) / 1e6L;
  }
  seznam.body[kRadku - 1].cislo = "Nejdelší-číslo-bodu-ze-všech";
  seznam.body[kRadku - 1].y = 98765432109876.5L;
  return seznam;
}

TEST(VelkySeznam, ZapisNaVsechJadrechJakoNaJednom) {
  const TSeznam seznam = SeznamKZapisu();
  struct Presnost {
    int x, y, z;
    bool cislo;
  };
  for (const Presnost p : {Presnost{3, 8, 2, true}, Presnost{0, 10, 1, false}, Presnost{-1, 25, 3, true}}) {
    const TStringList vsechna = seznam.UlozSeznam(p.x, p.y, p.z, p.cislo);
    TStringList jedno;
    {
      const testy::JednoJadro jadro;
      ASSERT_EQ(PocetVlaken(), 1u);
      jedno = seznam.UlozSeznam(p.x, p.y, p.z, p.cislo);
    }
    ASSERT_EQ(vsechna.size(), kRadku);
    EXPECT_TRUE(vsechna == jedno) << p.x << " " << p.y << " " << p.z;
    // Every column is as wide as its widest entry, in the last line or not.
    const auto znaku = [](const std::string& radek) {
      std::size_t n = 0;
      for (const char c : radek) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      return n;
    };
    for (const std::string& radek : vsechna) ASSERT_EQ(znaku(radek), znaku(vsechna.back())) << radek;
  }
}

TEST(VelkySeznam, ZapisHodnotyMimoRozsahVPozdnimUsekuNedaZadnyRadek) {
  TSeznam seznam = SeznamKZapisu();
  seznam.body[kRadku - 10].y = 1e19L;
  EXPECT_THROW(seznam.UlozSeznam(3, 3, 3, true), NeplatnaOperace);
}

TEST(VelkySeznam, PredponaKazdemuRadku) {
  TStringList radky = DobreRadky();
  const TStringList puvodni = radky;
  EXPECT_TRUE(PridejPredponu(radky, "x "));
  for (std::size_t i = 0; i < kRadku; ++i) ASSERT_EQ(radky[i], "x " + puvodni[i]);
}

// --- Memory a refused file takes.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizer = true;
#else
constexpr bool kSanitizer = false;
#endif

// Resident memory of this process [bytes].
std::size_t RezidentniPamet() {
  std::ifstream statm("/proc/self/statm");
  std::size_t celkem = 0, rezidentni = 0;
  statm >> celkem >> rezidentni;
  return rezidentni * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs prace in a child process; the peak of its resident memory above what
// it held at its start [bytes], or 0 when prace did not return true.
std::size_t SpickaPametiVPotomku(const std::function<bool()>& prace) {
  int roura[2];
  if (pipe(roura) != 0) return 0;
  const pid_t potomek = fork();
  if (potomek == 0) {
    close(roura[0]);
    const std::size_t zacatek = RezidentniPamet();
    const bool ok = write(roura[1], &zacatek, sizeof zacatek) == sizeof zacatek && prace();
    _exit(ok ? 0 : 1);
  }
  close(roura[1]);
  std::size_t zacatek = 0;
  const bool precteno = read(roura[0], &zacatek, sizeof zacatek) == sizeof zacatek;
  close(roura[0]);
  int stav = 0;
  rusage vyuziti{};
  if (potomek < 0 || wait4(potomek, &stav, 0, &vyuziti) != potomek || !precteno) return 0;
  if (!WIFEXITED(stav) || WEXITSTATUS(stav) != 0) return 0;
  return static_cast<std::size_t>(vyuziti.ru_maxrss) * 1024 - zacatek;
}

// The file read and its lines loaded into a new list, as the main window
// loads them: true when the load is refused at line `radek`.
bool OdmitnutoNaRadku(const std::string& cesta, std::size_t radek) {
  try {
    const TStringList radky = NactiTextovySoubor(cesta);
    TSeznam seznam(0);
    seznam.NactiSeznam(radky);
  } catch (const MistoVSouboru& misto) {
    return misto.Radek() == radek;
  } catch (...) {
  }
  return false;
}

class PametCteni : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kSanitizer) GTEST_SKIP() << "the sanitizer's own memory would be measured";
  }
  void TearDown() override {
    std::error_code chyba;
    if (!slozka_.empty()) std::filesystem::remove_all(slozka_, chyba);
  }
  void Zapis(const std::string& nazev, const std::function<void(std::ofstream&)>& obsah) {
    if (slozka_.empty()) slozka_ = testy::NovaSlozka("pamet_cteni");
    cesta_ = (slozka_ / nazev).string();
    std::ofstream soubor(cesta_, std::ios::binary);
    obsah(soubor);
    ASSERT_TRUE(soubor.good());
  }
  std::filesystem::path slozka_;
  std::string cesta_;
};

constexpr std::size_t kMB = 1000000;

// A file of nothing but line ends is refused at its first line before a
// point is made for every line.
TEST_F(PametCteni, SouborJenZKoncuRadku) {
  constexpr std::size_t kVelikost = 50 * kMB;
  Zapis("varkona_konce_radku.txt", [](std::ofstream& f) { f << std::string(kVelikost, '\n'); });
  const auto od = std::chrono::steady_clock::now();
  const std::size_t spicka = SpickaPametiVPotomku([&] { return OdmitnutoNaRadku(cesta_, 1); });
  const double sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
  std::cout << "50 MB of line ends: refused at line 1, peak " << spicka / kMB << " MB above the start, " << sekund
            << " s\n";
  ASSERT_GT(spicka, 0u) << "not refused at line 1";
  EXPECT_LT(spicka, 2500 * kMB);
}

// The text krat times over.
std::string Opakovane(std::string_view text, std::size_t krat) {
  std::string vysledek;
  vysledek.reserve(text.size() * krat);
  for (std::size_t i = 0; i < krat; ++i) vysledek += text;
  return vysledek;
}

// The file read and its lines loaded into a new list: true when every line
// is a point.
bool NactenoCele(const std::string& cesta) {
  const TStringList radky = NactiTextovySoubor(cesta);
  TSeznam seznam(0);
  seznam.NactiSeznam(radky);
  return seznam.body.size() == radky.size();
}

// 48 MB of lines as short as a point can be ("a 1 2 3", 9 bytes with the
// line end), one of them bad: a point takes far more memory than such a
// line, yet the list grows only by about the points read before the bad
// line. What a refusal costs at most: the file's bytes and its lines while
// they are decoded, then the lines and up to twice the points read (at
// least the first block of 65,536). Bad at the last line, it costs what the
// same file costs when it loads.
TEST_F(PametCteni, KratkeRadkySeSpatnymRadkem) {
  constexpr std::size_t kRadku = 48 * kMB / 9;
  const std::size_t radky = kRadku * sizeof(std::string);  // each line fits in its string
  Zapis("varkona_kratke_radky.txt", [](std::ofstream& f) { f << Opakovane("a 1 2 3\r\n", kRadku); });
  const std::size_t nacteni = SpickaPametiVPotomku([&] { return NactenoCele(cesta_); });
  std::cout << "48 MB of \"a 1 2 3\" lines loaded: peak " << nacteni / kMB << " MB above the start\n";
  ASSERT_GT(nacteni, 0u) << "not loaded";
  for (const std::size_t spatny : {std::size_t{1}, std::size_t{1000001}, kRadku}) {
    Zapis("varkona_kratke_radky.txt", [&](std::ofstream& f) {
      f << Opakovane("a 1 2 3\r\n", spatny - 1) << "a 1 2 x\r\n"
        << Opakovane("a 1 2 3\r\n", kRadku - spatny);
    });
    const std::size_t spicka = SpickaPametiVPotomku([&] { return OdmitnutoNaRadku(cesta_, spatny); });
    std::cout << "  refused at line " << spatny << ": peak " << spicka / kMB << " MB above the start\n";
    ASSERT_GT(spicka, 0u) << "not refused at line " << spatny;
    const std::size_t bodu = 2 * std::max<std::size_t>(spatny, 65536);
    EXPECT_LT(spicka, std::max(48 * kMB, bodu * sizeof(TBod)) + radky + 30 * kMB) << spatny;
    EXPECT_LT(spicka, nacteni + 10 * kMB) << spatny;
  }
}

// A field of 200 MB that is not a number is refused without being copied
// whole into the error.
TEST_F(PametCteni, DlouhePoleKtereNeniCislo) {
  constexpr std::size_t kVelikost = 200 * kMB;
  Zapis("varkona_dlouhe_pole.txt",
        [](std::ofstream& f) { f << "A 1 " << std::string(kVelikost, 'x') << " 3\r\nB 1 2 3\r\n"; });
  const std::size_t spicka = SpickaPametiVPotomku([&] { return OdmitnutoNaRadku(cesta_, 1); });
  std::cout << "200 MB field that is not a number: peak " << spicka / kMB << " MB above the start\n";
  ASSERT_GT(spicka, 0u) << "not refused at line 1";
  EXPECT_LT(spicka, 4 * kVelikost);
}

}  // namespace
