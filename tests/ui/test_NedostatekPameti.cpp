// Running out of memory in any action of the windows: the action ends with
// the program's Czech message, never a library's "std::bad_alloc", and what
// was loaded, converted or saved before stays as it was.
//
// The test program's allocation goes through the hook below. Armed, it fails
// the k-th allocation of at least a given size (only lists, lines and files
// are that large; the window layer's own objects are small), for k = 0, 1,
// 2, ... until the action gets through: so every large allocation an action
// makes fails once, on whichever thread it is made.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "Program.h"
#include "core/Chyby.h"
#include "ui/Jednoraz.h"
#include "ui/Zobrazeni.h"

namespace {

std::atomic<std::size_t> prahSelhani{0};  // 0: the hook is off
std::atomic<long> doSelhani{-1};          // large allocations to let through before one fails
std::atomic<long> selhani{0};

void* Pridel(std::size_t velikost) {
  const std::size_t prah = prahSelhani.load(std::memory_order_relaxed);
  if (prah != 0 && velikost >= prah && doSelhani.fetch_sub(1) == 0) {
    selhani.fetch_add(1);
    throw std::bad_alloc();
  }
  if (void* pamet = std::malloc(velikost ? velikost : 1)) return pamet;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t velikost) { return Pridel(velikost); }
void* operator new[](std::size_t velikost) { return Pridel(velikost); }
void* operator new(std::size_t velikost, const std::nothrow_t&) noexcept {
  return std::malloc(velikost ? velikost : 1);
}
void* operator new[](std::size_t velikost, const std::nothrow_t&) noexcept {
  return std::malloc(velikost ? velikost : 1);
}
void operator delete(void* pamet) noexcept { std::free(pamet); }
void operator delete[](void* pamet) noexcept { std::free(pamet); }
void operator delete(void* pamet, std::size_t) noexcept { std::free(pamet); }
void operator delete[](void* pamet, std::size_t) noexcept { std::free(pamet); }
void operator delete(void* pamet, const std::nothrow_t&) noexcept { std::free(pamet); }
void operator delete[](void* pamet, const std::nothrow_t&) noexcept { std::free(pamet); }

namespace {

constexpr std::size_t kVelka = 64 * 1024;
constexpr int kBodu = 5000;

// The k-th allocation of at least `prah` bytes from now fails, while it lives.
class Selhani {
 public:
  Selhani(long k, std::size_t prah) {
    selhani = 0;
    doSelhani = k;
    prahSelhani = prah;
  }
  ~Selhani() { prahSelhani = 0; }
  bool nastalo() const { return selhani > 0; }
};

std::string SouborBodu(int posun) {
  std::string text;
  for (int i = 0; i < kBodu; ++i) {
    text += "Bod" + std::to_string(i) + " " + std::to_string(49.0 + (i % 100) * 0.01 + posun * 0.001) + " " +
            std::to_string(14.0 + (i / 100) * 0.05) + " " + std::to_string(300 + i % 50) + "\r\n";
  }
  return text;
}

// What an action must leave when it runs out of memory.
struct Stav {
  const TSeznam* vstup;
  std::vector<TBod> bodyVstupu;
  const TSeznam* vystup;
  std::vector<TBod> bodyVystupu;
  bool nacteno, prevedeno;
  std::string stavovyRadek;
  std::vector<std::filesystem::path> soubory;
  std::string vystupniSoubor;
  std::string schranka;
  bool operator==(const Stav&) const = default;
};

class NedostatekPameti : public Program {
 protected:
  void SetUp() override {
    Program::SetUp();
    // WGS84 BLH to S-JTSK, a file loaded and converted, an older result file.
    Form1->RadioGroup3->NastavIndex(1);
    Form1->RadioGroup2->NastavIndex(2);
    platforma->soubory = {Soubor("body.txt", SouborBodu(0))};
    Form1->Button1Click();
    Form1->Button2->Klikni();
    Soubor("vysledek.txt", "starý výsledek\r\n");
    ASSERT_TRUE(prevedeno);
    ASSERT_TRUE(platforma->zpravy.empty());
  }

  Stav Ted() const {
    Stav s{seznam_vstup.get(), seznam_vstup->body, seznam_vystup.get(), seznam_vystup->body,
           nacteno,            prevedeno,          Form1->StatusBar1->Text(), {}, Obsah(Cesta("vysledek.txt")),
           platforma->schranka};
    for (const auto& polozka : std::filesystem::directory_iterator(Cesta(""))) s.soubory.push_back(polozka.path());
    std::sort(s.soubory.begin(), s.soubory.end());
    return s;
  }

  // Runs the action with each of its large allocations failing in turn; each
  // time the message and the untouched state are checked. Returns how many
  // large allocations the action makes.
  long KazdeSelhani(const std::function<void()>& akce, const std::string& zprava, const std::string& titulek,
                    const std::function<void()>& navic = {}, std::size_t prah = kVelka) {
    const Stav pred = Ted();
    for (long k = 0; k < 1000; ++k) {
      platforma->zpravy.clear();
      {
        Selhani selhani(k, prah);
        akce();
        if (!selhani.nastalo()) return k;
      }
      EXPECT_EQ(platforma->zpravy, (std::vector<ZobrazenaZprava>{{zprava, titulek}})) << "allocation " << k;
      EXPECT_TRUE(Ted() == pred) << "allocation " << k << " changed the state";
      if (navic) navic();
      if (::testing::Test::HasFailure()) return k;
    }
    ADD_FAILURE() << "the action never got through";
    return 0;
  }

  const std::string kPamet = TextChyby(std::bad_alloc());
};

TEST_F(NedostatekPameti, TextJeCesky) {
  EXPECT_EQ(kPamet,
            "Na tuto akci není dost paměti: byla ukončena a data načtená nebo uložená dříve zůstala beze změny.");
  EXPECT_EQ(TextChyby(std::length_error("vector::reserve")), kPamet);
}

TEST_F(NedostatekPameti, NacteniNechaNactenySeznamIVysledky) {
  const std::string novy = Soubor("novy.txt", SouborBodu(1));
  const long velkych = KazdeSelhani(
      [&] {
        platforma->soubory = {novy};
        Form1->Button1->Klikni();
      },
      "Nevhodný formát vstupních dat!\n" + kPamet, "Chyba");
  // The file's bytes, its lines and its points at least.
  EXPECT_GE(velkych, 3);
  // The load that got through replaced the list and dropped the results.
  EXPECT_TRUE(nacteno);
  EXPECT_FALSE(prevedeno);
  EXPECT_EQ(seznam_vstup->pocet(), kBodu);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Načten soubor:  novy.txt");
}

TEST_F(NedostatekPameti, NacteniBezCiselBodu) {
  Form1->CheckBox1->NastavZaskrtnuto(false);
  std::string bezCisel;
  for (int i = 0; i < kBodu; ++i) bezCisel += "49.5 15." + std::to_string(i) + " 300\n";
  const std::string novy = Soubor("bez_cisel.txt", bezCisel);
  KazdeSelhani(
      [&] {
        platforma->soubory = {novy};
        Form1->Button1->Klikni();
      },
      "Nevhodný formát vstupních dat!\n" + kPamet, "Chyba");
  EXPECT_TRUE(nacteno);
}

TEST_F(NedostatekPameti, PrevodKazdouMetodouNechaPredchoziVysledky) {
  for (const int metoda : {metKlic, metDotransformace, metETRF2000}) {
    Form1->RadioGroup5->NastavIndex(metoda);
    const long velkych = KazdeSelhani([] { Form1->Button2->Klikni(); }, kPamet, "Varkona");
    EXPECT_GT(velkych, 0) << metoda;
    EXPECT_TRUE(prevedeno);
    EXPECT_TRUE(platforma->zpravy.empty()) << metoda;
  }
}

TEST_F(NedostatekPameti, UlozeniNechaStaryVysledek) {
  KazdeSelhani(
      [&] {
        platforma->soubory = {Cesta("vysledek.txt")};
        Form1->Button4->Klikni();
      },
      kPamet, "Varkona");
  EXPECT_EQ(Form1->StatusBar1->Text(), " Data uložena do souboru:  vysledek.txt");
  EXPECT_NE(Obsah(Cesta("vysledek.txt")), "starý výsledek\r\n");
}

// The table, and copying all of it once it is shown whole (a table that ran
// out of memory shows the rows it got, as after any error in filling it).
TEST_F(NedostatekPameti, TabulkaAKopirovaniVseho) {
  platforma->pri_modalnim = [this](Formular&) {
    if (platforma->zpravy.empty()) Form4->Button1->Klikni();
  };
  KazdeSelhani([] { Form1->Button7->Klikni(); }, kPamet, "Varkona");
  EXPECT_EQ(platforma->schranka.substr(0, 2), "1\t");
}

// The grids of one point's conversion are its largest allocations: rows of
// a few kilobytes each.
TEST_F(NedostatekPameti, JedenBod) {
  Form1->RadioGroup5->NastavIndex(metETRF2000);
  Form1->CtiNastaveni();
  Form5->Edit1->NastavText("49.5");
  Form5->Edit2->NastavText("15.25");
  Form5->Edit3->NastavText("300");
  Form5->Edit4->NastavText("starý");
  const long velkych = KazdeSelhani(
      [] { Form5->Button1->Klikni(); }, kPamet, "Varkona",
      [] {
        EXPECT_EQ(Form5->Edit4->Text(), "starý");
        EXPECT_FALSE(bod_preveden);
      },
      4096);
  EXPECT_GT(velkych, 100);
  EXPECT_TRUE(bod_preveden);
  EXPECT_NE(Form5->Edit4->Text(), "starý");
}

}  // namespace
