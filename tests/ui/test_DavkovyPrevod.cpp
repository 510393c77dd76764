// The batch road of the main window: load, convert, save, with scripted
// file dialogs and the exact texts the user is shown.
#include <clocale>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTest>

#include "Program.h"
#include "core/Chyby.h"
#include "core/TextovySoubor.h"

namespace {

using Davka = Program;

// Two points with CR LF line ends. The second line shows that a tab and a run of blanks both
// separate fields, and that a decimal comma and a decimal point are both read: it loads as {"2",
// -1000.5, 2000.25, 3000}.
const std::string kDvaBody = "1 1000 2000 3000\r\n2\t-1000,5  2000.25 3000\r\n";

// After a good load, only Convert (Button2) is enabled among Button2, Button7 and Button4, and
// focus moves to it. The status bar shows the file name without its folder, after two spaces.
TEST_F(Davka, ALoadedFileEnablesConvertAndShowsItsName) {
  platforma->soubory = {Soubor("body.txt", kDvaBody)};
  Form1->Button1Click();
  EXPECT_TRUE(nacteno);
  EXPECT_FALSE(prevedeno);
  ASSERT_NE(seznam_vstup, nullptr);
  ASSERT_EQ(seznam_vstup->pocet(), 2);
  EXPECT_EQ(seznam_vstup->body[1], (TBod{"2", -1000.5L, 2000.25L, 3000.0L}));
  EXPECT_EQ(Form1->StatusBar1->Text(), " Načten soubor:  body.txt");
  EXPECT_TRUE(Form1->Button2->isEnabled());
  EXPECT_FALSE(Form1->Button7->isEnabled());
  EXPECT_FALSE(Form1->Button4->isEnabled());
  EXPECT_TRUE(Form1->CheckBox2->isEnabled());
  EXPECT_TRUE(Form1->CheckBox2->Zaskrtnuto());
  EXPECT_EQ(Form1->focusWidget(), Form1->Button2);
  EXPECT_TRUE(platforma->zpravy.empty());
  ASSERT_EQ(platforma->dialogy.size(), 1u);
  EXPECT_EQ(platforma->dialogy[0],
            (ZobrazenyDialog{DruhDialogu::Otevrit, "Načíst soubor souřadnic", "Textový soubor (*.txt)", "*.txt"}));
}

// With point numbers off, "12 1 2 3" gives an empty number and coordinates 12, 1, 2; the fourth
// field is dropped without an error. The save-numbers box (CheckBox2) is then disabled and
// unchecked.
TEST_F(Davka, WithoutPointNumbersTheFirstThreeValuesAreTheCoordinates) {
  Form1->CheckBox1->NastavZaskrtnuto(false);
  platforma->soubory = {Soubor("bez cisel.txt", "12 1 2 3\r\n")};
  Form1->Button1Click();
  ASSERT_TRUE(nacteno);
  ASSERT_EQ(seznam_vstup->pocet(), 1);
  EXPECT_EQ(seznam_vstup->body[0], (TBod{"", 12.0L, 1.0L, 2.0L}));
  EXPECT_FALSE(Form1->CheckBox2->isEnabled());
  EXPECT_FALSE(Form1->CheckBox2->Zaskrtnuto());
}

// A file of no bytes is not an error: it loads and leaves an empty list. Contrast this with
// "\r\n", which is refused.
TEST_F(Davka, AnEmptyFileLoadsNoPoints) {
  platforma->soubory = {Soubor("prazdny.txt", "")};
  Form1->Button1Click();
  EXPECT_TRUE(nacteno);
  EXPECT_EQ(seznam_vstup->pocet(), 0);
}

// Files that cannot be loaded, each after a good load, and what they leave.
struct SpatnySoubor {
  const char* nazev;
  // A null value makes the test pick a name in the folder without creating the file.
  const char* bajty;  // null: the file does not exist
  // The state of CheckBox1 for the bad load, because the messages name coordinates by counting
  // from after the point number or not.
  bool cislo_bodu;
  const char* podrobnosti;  // the message's second line; null: the file layer's own text
};

// Names each case by its file name in gtest's output.
void PrintTo(const SpatnySoubor& p, std::ostream* os) { *os << p.nazev; }

class NenacitatelnySoubor : public Program, public ::testing::WithParamInterface<SpatnySoubor> {};

// A good file is loaded first, so the test can show that a failed load clears the earlier points'
// state and disables Convert.
TEST_P(NenacitatelnySoubor, ReportsAndLeavesNothingToConvert) {
  platforma->soubory = {Soubor("dobry.txt", kDvaBody)};
  Form1->Button1Click();
  ASSERT_TRUE(nacteno);
  const SpatnySoubor& p = GetParam();
  Form1->CheckBox1->NastavZaskrtnuto(p.cislo_bodu);
  // For the missing-file case, only the path is built, so the dialog answers with a name that does
  // not exist.
  const std::string cesta = p.bajty ? Soubor(p.nazev, p.bajty) : Cesta(p.nazev);
  platforma->soubory = {cesta};
  Form1->Button1Click();
  // Where the case gives no detail, the expected second line is whatever ChybaSouboru the file
  // layer throws for the same path. The test therefore follows that layer's wording, and fails if
  // the layer reads the file.
  std::string podrobnosti = p.podrobnosti ? p.podrobnosti : "";
  if (!p.podrobnosti) {
    try {
      NactiTextovySoubor(cesta);
      ADD_FAILURE() << "the file layer reads " << p.nazev;
    } catch (const ChybaSouboru& chyba) {
      podrobnosti = chyba.what();
    }
  }
  // Exactly one message, titled "Chyba": a fixed first line, then a newline, then the detail.
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{{"Nevhodný formát vstupních dat!\n" + podrobnosti, "Chyba"}}));
  EXPECT_EQ(Form1->StatusBar1->Text(), " Souboru nenačten - chyba vstupních dat!");
  EXPECT_FALSE(nacteno);
  EXPECT_FALSE(prevedeno);
  EXPECT_FALSE(Form1->Button2->isEnabled());
  EXPECT_FALSE(Form1->Button7->isEnabled());
  EXPECT_FALSE(Form1->Button4->isEnabled());
  // F2 now only reads the settings.
  Form1->FormKeyDown(Qt::Key_F2);
  // The count stays at one, so no conversion ran and nothing else was reported.
  EXPECT_EQ(platforma->zpravy.size(), 1u);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Souboru nenačten - chyba vstupních dat!");
}

// Line numbers count from 1. A trailing empty line, and a file that is only a line end, get the
// longer explanations. Fields longer than 40 characters are cut and end with "…".
INSTANTIATE_TEST_SUITE_P(
    Soubory, NenacitatelnySoubor,
    ::testing::Values(
        SpatnySoubor{"blank_line.txt", "1 1 2 3\r\n\r\n2 1 2 3\r\n", true, "Řádek 2 je prázdný."},
        SpatnySoubor{"ends_with_a_blank_line.txt", "1 1 2 3\r\n2 1 2 3\r\n\r\n", true,
                     "Řádek 3 je prázdný: soubor končí prázdným řádkem (na jeho konci jsou dva konce řádku "
                     "za sebou)."},
        SpatnySoubor{"ends_with_a_blank_line_without_numbers.txt", "1 2 3\n\n", false,
                     "Řádek 2 je prázdný: soubor končí prázdným řádkem (na jeho konci jsou dva konce řádku "
                     "za sebou)."},
        // One line end makes one line, and that line is empty.
        SpatnySoubor{"one_line_end.txt", "\r\n", true,
                     "Řádek 1 je prázdný: je to jediný řádek souboru, soubor obsahuje jen konec řádku."},
        SpatnySoubor{"one_line_end_without_numbers.txt", "\n", false,
                     "Řádek 1 je prázdný: je to jediný řádek souboru, soubor obsahuje jen konec řádku."},
        SpatnySoubor{"two_line_ends.txt", "\n\n", true, "Řádek 1 je prázdný."},
        SpatnySoubor{"blanks_and_tabs.txt", "1 1 2 3\r\n \t \r\n2 1 2 3\r\n", true,
                     "Řádek 2 obsahuje jen mezery, tabulátory nebo jiné řídicí znaky."},
        SpatnySoubor{"blanks_without_numbers.txt", "1 2 3\r\n \t \r\n4 5 6\r\n", false,
                     "Řádek 2 obsahuje jen mezery, tabulátory nebo jiné řídicí znaky."},
        SpatnySoubor{"number_only.txt", "1 1 2 3\r\nP7\r\n", true, "Řádek 2: chybí první souřadnice."},
        SpatnySoubor{"three_fields.txt", "1 1 2 3\r\n2 1 2\r\n", true, "Řádek 2: chybí třetí souřadnice."},
        SpatnySoubor{"three_fields_without_numbers.txt", "1 2\r\n", false, "Řádek 1: chybí třetí souřadnice."},
        SpatnySoubor{"bad_number.txt", "1 1 2 3\r\n2 1 2.5.1 3\r\n", true,
                     "Řádek 2: druhá souřadnice „2.5.1“ není číslo."},
        SpatnySoubor{"bad_number_without_numbers.txt", "1 2 3\r\n4 5 6\r\n7 8 9m\r\n", false,
                     "Řádek 3: třetí souřadnice „9m“ není číslo."},
        SpatnySoubor{"letters.txt", "1 abc 2 3\r\n", true, "Řádek 1: první souřadnice „abc“ není číslo."},
        // Control characters inside a field belong to it and show by their codes.
        SpatnySoubor{"control_characters.txt", "1 1 2\x01\x81 3\r\n", true,
                     "Řádek 1: druhá souřadnice „2<U+0001><U+0081>“ není číslo."},
        SpatnySoubor{"out_of_range.txt", "1 1 2 3\r\n2 1 2 1e99999\r\n", true,
                     "Řádek 2: třetí souřadnice „1e99999“ je mimo rozsah čísel."},
        SpatnySoubor{"long_field.txt", "1 1 2 3\r\n2 1 0123456789012345678901234567890123456789x 3\r\n", true,
                     "Řádek 2: druhá souřadnice „0123456789012345678901234567890123456789…“ není číslo."},
        SpatnySoubor{"missing.txt", nullptr, true, nullptr},
        SpatnySoubor{"bad_utf8.txt", "\xEF\xBB\xBF" "1 1 2 3\xC3\r\n", true, nullptr}),
    [](const ::testing::TestParamInfo<SpatnySoubor>& info) {
      // The test name is the file name up to its first dot, e.g. "blank_line.txt" becomes
      // "blank_line". The names must stay unique and use only letters, digits and underscores.
      std::string nazev = info.param.nazev;
      return nazev.substr(0, nazev.find('.'));
    });

// A file of one line end after a byte-order mark holds the mark as well,
// and the message says so, with point numbers read or not.
TEST_F(Davka, OneLineEndAfterAByteOrderMark) {
  // Each pair holds the file's bytes and the phrase the message is expected to add about the mark.
  // The UTF-16 cases are built with explicit lengths because they contain zero bytes, which would
  // end a C string literal early.
  const std::pair<std::string, std::string> pripady[] = {
      {"\r\n", ""},
      {"\xEF\xBB\xBF\r\n", "značku kódování UTF-8 a "},
      {std::string("\xFF\xFE\r\0\n\0", 6), "značku kódování UTF-16LE a "},
      {std::string("\xFE\xFF\0\n", 4), "značku kódování UTF-16BE a "},
  };
  // Every case runs with point numbers on and off, and the same message is expected both ways.
  for (const bool cislo_bodu : {true, false}) {
    for (const auto& [bajty, znacka] : pripady) {
      Form1->CheckBox1->NastavZaskrtnuto(cislo_bodu);
      // Messages are cleared each round, so each expectation sees only that round's message. The
      // file is rewritten under the same name each time.
      platforma->zpravy.clear();
      platforma->soubory = {Soubor("znacka.txt", bajty)};
      // F1 is sent to a button, not to the window's handler, and the test expects it to start the
      // load all the same.
      QTest::keyClick(Form1->Button1, Qt::Key_F1);
      EXPECT_EQ(platforma->zpravy, (std::vector<ZobrazenaZprava>{
                                       {"Nevhodný formát vstupních dat!\nŘádek 1 je prázdný: je to jediný řádek "
                                        "souboru, soubor obsahuje jen " + znacka + "konec řádku.",
                                        "Chyba"}}))
          << cislo_bodu << " " << znacka;
      EXPECT_FALSE(nacteno);
    }
  }
  // Any other line is described as it was.
  platforma->zpravy.clear();
  // A mark followed by a real line is not mentioned: "1 2" is one field short of a number and
  // three coordinates.
  platforma->soubory = {Soubor("znacka.txt", "\xEF\xBB\xBF" "1 2\r\n")};
  QTest::keyClick(Form1->Button1, Qt::Key_F1);
  EXPECT_EQ(platforma->zpravy, (std::vector<ZobrazenaZprava>{
                                   {"Nevhodný formát vstupních dat!\nŘádek 1: chybí třetí souřadnice.", "Chyba"}}));
}

// A coordinate file that a save killed while it grew the file left with
// zeros after its old points: refused, the line named, not loaded as the
// old points.
TEST_F(Davka, AFileEndingInZeroBytesIsRefused) {
  const std::string cesta = Soubor("prerusene.txt", kDvaBody + std::string(100, '\0'));
  platforma->soubory = {cesta};
  QTest::keyClick(Form1->Button1, Qt::Key_F1);
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{
                {"Nevhodný formát vstupních dat!\nSoubor „" + cesta +
                     "“ nelze načíst: řádek 3 obsahuje jen nulové bajty (100 bajtů 0x00 až do konce souboru), jaké "
                     "zanechá přerušené ukládání.",
                 "Chyba"}}));
  EXPECT_FALSE(nacteno);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Souboru nenačten - chyba vstupních dat!");
  EXPECT_FALSE(Form1->Button2->isEnabled());
}

// A nullopt answer cancels the dialog. Comparing the pointer shows that the loaded list is not
// even rebuilt.
TEST_F(Davka, ACancelledOpenDialogChangesNothing) {
  platforma->soubory = {Soubor("body.txt", kDvaBody)};
  Form1->Button1Click();
  const TSeznam* nacteny = seznam_vstup.get();
  platforma->soubory = {std::nullopt};
  Form1->FormKeyDown(Qt::Key_F1);
  EXPECT_EQ(seznam_vstup.get(), nacteny);
  EXPECT_TRUE(nacteno);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Načten soubor:  body.txt");
  EXPECT_TRUE(Form1->Button2->isEnabled());
  EXPECT_TRUE(platforma->zpravy.empty());
}

// pri_zprave captures the status bar while the message is up, which proves the status is set
// before the message is shown.
TEST_F(Davka, IdenticalSettingsAreRefusedBeforeAnything) {
  platforma->soubory = {Soubor("body.txt", kDvaBody)};
  Form1->Button1Click();
  Form1->RadioGroup4->NastavIndex(0);  // WGS84 XYZ on both sides
  std::string stav_pri_zprave;
  platforma->pri_zprave = [&](const ZobrazenaZprava&) { stav_pri_zprave = Form1->StatusBar1->Text(); };
  Form1->Button2Click();
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{{" Nastavení vstupu i výstupu je totožné!", "Chyba nastavení"}}));
  EXPECT_EQ(stav_pri_zprave, " Převod nezdařen - chyba nastavení!") << "the status comes before the message";
  EXPECT_TRUE(nacteno);
  EXPECT_FALSE(prevedeno);
  EXPECT_TRUE(Form1->Button2->isEnabled());
  EXPECT_FALSE(Form1->Button7->isEnabled());
  EXPECT_FALSE(Form1->Button4->isEnabled());
  // Neither the output list nor the conversion flag is touched, and Convert stays enabled for
  // another try.
  EXPECT_EQ(seznam_vystup, nullptr);
}

// With nothing loaded, F5 shows the same refusal but leaves the status bar as it was.
TEST_F(Davka, F5WithIdenticalSettingsShowsOnlyTheMessage) {
  Form1->RadioGroup4->NastavIndex(0);
  const std::string stav = Form1->StatusBar1->Text();
  Form1->FormKeyDown(Qt::Key_F5);
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{{" Nastavení vstupu i výstupu je totožné!", "Chyba nastavení"}}));
  EXPECT_EQ(Form1->StatusBar1->Text(), stav);
  // nastaveni starts zeroed by VynulujStav, so this shows that F5 stored the window's settings
  // even though it refused them.
  EXPECT_EQ(nastaveni, (TNastaveni{1, 1, 1, 1, 0, 0, false, 0}));
}

}  // namespace

namespace {

// Results as a conversion leaves them, for the save tests.
void Prevedeno(int format_vystup) {
  // Sets the state a conversion would leave, without running one. "Kostel 12" tests a number
  // containing a blank, and -0.0005 tests rounding to few decimals.
  seznam_vystup = std::make_unique<TSeznam>(0);
  seznam_vystup->PridejBod({"1", 1045123.4565L, 742456.0004L, 251.1L});
  seznam_vystup->PridejBod({"Kostel 12", -0.0005L, 12.5L, 0.0L});
  prevedeno = true;
  // The output format passed in is what the save tests vary; it chooses which decimals fields
  // apply.
  nastaveni_prevodu = {1, 3, 2, format_vystup, 0, 0, true, 0};
}

// Only the xyh_ decimals apply to an XYH result: 2, 3 and 1 here. Columns are right-aligned with a
// decimal comma and CR LF, and -0.0005 at two decimals is expected as "0,00" with no minus sign.
TEST_F(Davka, SaveWritesTheColumnsWithTheDecimalsOfTheConvertedForm) {
  Prevedeno(fmtXYH);
  presnost_vystupu.xyh_x = 2;
  presnost_vystupu.xyh_y = 3;
  presnost_vystupu.xyh_h = 1;
  presnost_vystupu.xyz_x = 5;  // not the converted form: unused
  Form1->CheckBox2->NastavZaskrtnuto(true);
  // A name without an extension is written with ".txt" added, and no question is asked because no
  // such file exists.
  platforma->soubory = {Cesta("vysledek")};
  Form1->FormKeyDown(Qt::Key_F4);
  EXPECT_EQ(Obsah(Cesta("vysledek.txt")),
            "        1   1045123,46   742456,000   251,1\r\n"
            "Kostel 12         0,00       12,500     0,0\r\n");
  EXPECT_EQ(Form1->StatusBar1->Text(), " Data uložena do souboru:  vysledek.txt");
  // After a save, focus returns to Load (Button1).
  EXPECT_EQ(Form1->focusWidget(), Form1->Button1);
  ASSERT_EQ(platforma->dialogy.size(), 1u);
  EXPECT_EQ(platforma->dialogy[0], (ZobrazenyDialog{DruhDialogu::Ulozit, "Uložit soubor souřadnic jako",
                                                    "Textový soubor (.txt)", "*.txt"}));
  EXPECT_TRUE(platforma->zpravy.empty());
}

// With CheckBox2 off, the number column is left out. The existing body.txt is replaced only after
// the one question is answered yes.
TEST_F(Davka, SaveWithoutNumbersReplacesAnExistingFileOfTheTxtName) {
  Prevedeno(fmtBLH);
  Form1->CheckBox2->NastavZaskrtnuto(false);
  Soubor("body.txt", "stary obsah\r\n");
  platforma->soubory = {Cesta("body.dat")};
  platforma->odpovedi = {true};
  Form1->Button4Click();
  // Default decimals of BLH: 8, 8, 3.
  EXPECT_EQ(Obsah(Cesta("body.txt")),
            "1045123,45650000   742456,00040000   251,100\r\n"
            "     -0,00050000       12,50000000     0,000\r\n");
  EXPECT_EQ(platforma->otazky.size(), 1u);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Data uložena do souboru:  body.txt");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Cesta("body.dat")))) << "nothing is written under the picked extension";
}

// A save under a name whose extension is not ".txt" writes the ".txt" name
// beside it. Where a file of that name exists, the user is asked first; the
// road is the window's own, by its keys.
struct UlozeniJinam {
  const char* popis;
  const char* zvoleny;      // the name picked in the save dialog
  const char* cil;          // the name written
  const char* stary;        // what the file of the written name holds; null: there is none
  // An answer is scripted only when a question is expected. Any other question finds an empty
  // queue and fails the test.
  std::optional<bool> odpoved;  // the answer to the question; none: no question is expected
};

void PrintTo(const UlozeniJinam& p, std::ostream* os) { *os << p.popis; }

// Combines the program fixture with the case parameter.
class UlozeniJinamOkno : public Program, public ::testing::WithParamInterface<UlozeniJinam> {};

// Bessel BLH (Greenwich) and its S-JTSK conversion (PROJ's Krovak, signs turned).
const std::string kBesselBLH = "1 49.5 14.25 300\r\nP-2\t50,0 15,0 250.5\r\n";
// The exact file the save must write from kBesselBLH under the settings chosen below.
const std::string kJtsk = "  1   1106101,866   764087,301   300,000\r\nP-2   1058219,601   703105,690   250,500\r\n";

TEST_P(UlozeniJinamOkno, WritesTheTxtNameAndAsksBeforeReplacingIt) {
  const UlozeniJinam& p = GetParam();
  Soubor("in.txt", kBesselBLH);
  // in.txt is already written as the input, so it is not overwritten with old contents here.
  if (p.stary && std::string(p.cil) != "in.txt") Soubor(p.cil, p.stary);
  // These three choices form the conversion that takes kBesselBLH to kJtsk.
  Form1->RadioGroup1->NastavIndex(1);
  Form1->RadioGroup3->NastavIndex(1);
  Form1->RadioGroup2->NastavIndex(2);
  // Keys go to whichever widget has focus, and Qt gives focus only within the active window. So
  // the window's own focus moves decide where F2 and F4 land.
  QApplication::setActiveWindow(Form1);
  Form1->Button1->setFocus();
  const auto klavesa = [](Qt::Key klic) { QTest::keyClick(Form1->focusWidget(), klic); };
  // The answers are used in order: first the open dialog of F1, then the save dialog of F4.
  platforma->soubory = {Cesta("in.txt"), Cesta(p.zvoleny)};
  if (p.odpoved) platforma->odpovedi = {*p.odpoved};
  klavesa(Qt::Key_F1);
  klavesa(Qt::Key_F2);
  // On failure, the status bar text shows why the conversion did not happen.
  ASSERT_TRUE(prevedeno) << Form1->StatusBar1->Text();
  const std::string po_prevodu = Form1->StatusBar1->Text();
  klavesa(Qt::Key_F4);

  if (p.odpoved) {
    // Both names in the question pass through ViditelneRidici and are quoted with „“, so a line
    // break in a name shows by its code.
    const std::string cil = "„" + ViditelneRidici(p.cil) + "“";
    EXPECT_EQ(platforma->otazky,
              (std::vector<ZobrazenaZprava>{{"Soubor " + cil + " již existuje. Chcete ho nahradit?\n"
                                             "Soubor se vždy ukládá s příponou .txt, proto místo „" +
                                                 ViditelneRidici(p.zvoleny) + "“ jako " + cil + ".",
                                             "Potvrzení uložení"}}));
  } else {
    EXPECT_TRUE(platforma->otazky.empty());
  }
  EXPECT_TRUE(platforma->zpravy.empty());
  // When the picked name differs from the written one, the picked name must never appear as a
  // file.
  if (std::string(p.zvoleny) != p.cil) {
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Cesta(p.zvoleny)))) << "nothing under the picked name";
  }
  // value_or(true) treats "no question asked" the same as "yes": the file is written.
  if (p.odpoved.value_or(true)) {
    EXPECT_EQ(Obsah(Cesta(p.cil)), kJtsk);
    EXPECT_EQ(Form1->StatusBar1->Text(), " Data uložena do souboru:  " + std::string(p.cil));
    EXPECT_EQ(Form1->focusWidget(), Form1->Button1);
    return;
  }
  // Answered no: the old file byte for byte, the bar as it was, and the
  // results still there to be saved elsewhere.
  EXPECT_EQ(Obsah(Cesta(p.cil)), p.stary);
  // Answering no leaves the status bar, the conversion flag and the Save button as they were.
  EXPECT_EQ(Form1->StatusBar1->Text(), po_prevodu);
  EXPECT_TRUE(prevedeno);
  EXPECT_TRUE(Form1->Button4->isEnabled());
  platforma->soubory = {Cesta("jinam.txt")};
  // The second save goes to a new .txt name, so no further question is asked, as the count of one
  // shows.
  klavesa(Qt::Key_F4);
  EXPECT_EQ(Obsah(Cesta("jinam.txt")), kJtsk);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Data uložena do souboru:  jinam.txt");
  EXPECT_EQ(platforma->otazky.size(), 1u);
}

// in.TXT counts as another name: the ".txt" file is written and the question is still asked.
INSTANTIATE_TEST_SUITE_P(
    Pripady, UlozeniJinamOkno,
    ::testing::Values(
        // The loaded file itself, under the name "in.out".
        UlozeniJinam{"OverTheInputAnsweredNo", "in.out", "in.txt", kBesselBLH.c_str(), false},
        UlozeniJinam{"OverTheInputAnsweredYes", "in.out", "in.txt", kBesselBLH.c_str(), true},
        UlozeniJinam{"NoExtensionOverAFileAnsweredNo", "vysledek", "vysledek.txt", "stary obsah\r\n", false},
        UlozeniJinam{"NoExtensionOverAFileAnsweredYes", "vysledek", "vysledek.txt", "stary obsah\r\n", true},
        // Another name, also where only the letter case differs.
        UlozeniJinam{"UpperCaseTxtOverAFileAnsweredNo", "in.TXT", "in.txt", kBesselBLH.c_str(), false},
        // The question shows a control character of the name by its code.
        UlozeniJinam{"ControlCharacterInTheName", "a\nb.dat", "a\nb.txt", "\xff" "stary\r\n", false},
        UlozeniJinam{"NoFileOfTheTxtName", "out.dat", "out.txt", nullptr, std::nullopt},
        UlozeniJinam{"NoExtensionAndNoFile", "novy", "novy.txt", nullptr, std::nullopt},
        // The dialog's own name is replaced without a question, as before.
        UlozeniJinam{"TheTxtNameItself", "in.txt", "in.txt", kBesselBLH.c_str(), std::nullopt}),
    [](const ::testing::TestParamInfo<UlozeniJinam>& info) { return std::string(info.param.popis); });

// Cancelling the save dialog leaves the status bar and the converted results unchanged.
TEST_F(Davka, ACancelledSaveDialogWritesNothing) {
  Prevedeno(fmtXYZ);
  const std::string stav = Form1->StatusBar1->Text();
  platforma->soubory = {std::nullopt};
  Form1->Button4Click();
  EXPECT_EQ(Form1->StatusBar1->Text(), stav);
  EXPECT_TRUE(prevedeno);
}

// The folder does not exist. The error reaches the general report, titled with the application's
// title set in SetUp, and its text names the file.
TEST_F(Davka, AFileThatCannotBeWrittenReachesTheDefaultErrorReport) {
  Prevedeno(fmtXYZ);
  const std::string stav = Form1->StatusBar1->Text();
  platforma->soubory = {Cesta("neni/slozka/body.txt")};
  Form1->Button4->setEnabled(true);
  // Klikni goes through the button, so the error travels the same path as a user's click.
  Form1->Button4->Klikni();
  ASSERT_EQ(platforma->zpravy.size(), 1u);
  EXPECT_EQ(platforma->zpravy[0].titulek, "Varkona");
  EXPECT_NE(platforma->zpravy[0].text.find("body.txt"), std::string::npos) << platforma->zpravy[0].text;
  EXPECT_EQ(Form1->StatusBar1->Text(), stav);
  EXPECT_EQ(Form1->focusWidget(), Form1->Button1);
  EXPECT_TRUE(prevedeno);
}

// 1e30 at three decimals cannot be written. The save reports this, and no file is left behind, not
// even an empty one.
TEST_F(Davka, AValueTooLargeToWriteReachesTheDefaultErrorReportAndWritesNothing) {
  Prevedeno(fmtXYZ);
  seznam_vystup->body[1].x = 1e30L;
  presnost_vystupu.xyz_x = 3;
  platforma->soubory = {Cesta("velke.txt")};
  Form1->Button1->setFocus();
  QTest::keyClick(Form1->Button1, Qt::Key_F4);
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{{"Invalid floating point operation", "Varkona"}}));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Cesta("velke.txt"))));
}

}  // namespace

namespace {

// Qt takes the user's locale at its start; the numbers of the program must
// not follow it. A Czech locale reads "1.5" as no number and writes "1,5"
// where C writes "1.5": the road below must not care.
TEST(Locale, TheBatchRoadDoesNotFollowTheUsersLocale) {
  // The name is copied into a string because a later setlocale call may overwrite the buffer it
  // returns.
  const std::string puvodni = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr) GTEST_SKIP() << "no Czech locale";
  {
    // The fixture is not used: Aplikace has to be built while the Czech locale is already set.
    PouzitaPlatforma platforma;
    Aplikace aplikace;
    // Building Aplikace sets LC_NUMERIC back to "C", while Qt's own locale stays Czech.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // Qt's own windows speak Czech; the numbers below still do not care.
    EXPECT_EQ(QLocale().language(), QLocale::Czech);
    std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8");  // as if something switched it back
    // The window is created after the switch back, so the load and save below run under a Czech
    // LC_NUMERIC.
    aplikace.VytvorFormular(Form1);
    QTemporaryDir slozka;
    const std::string vstup = slozka.filePath("body.txt").toStdString();
    // "1.5", "2,25" and "1e3" must read as 1.5, 2.25 and 1000 whatever the locale.
    std::ofstream(vstup, std::ios::binary) << "A 1.5 2,25 1e3\r\n";
    platforma->soubory = {vstup, slozka.filePath("ven.txt").toStdString()};
    Form1->Button1Click();
    ASSERT_TRUE(nacteno);
    EXPECT_EQ(seznam_vstup->body[0], (TBod{"A", 1.5L, 2.25L, 1000.0L}));
    // The input is copied as the output, so the save can be checked without a conversion.
    seznam_vystup = std::make_unique<TSeznam>(*seznam_vstup);
    prevedeno = true;
    nastaveni_prevodu.format_vystup = fmtXYZ;
    Form1->CheckBox2->NastavZaskrtnuto(true);
    Form1->Button4Click();
    std::ifstream ven(slozka.filePath("ven.txt").toStdString(), std::ios::binary);
    std::string obsah((std::istreambuf_iterator<char>(ven)), std::istreambuf_iterator<char>());
    // Expected with decimal commas and three decimals on each coordinate.
    EXPECT_EQ(obsah, "A   1,500   2,250   1000,000\r\n");
    // Nothing from Program's TearDown runs here, so the module state is cleared by hand for the
    // tests that follow.
    seznam_vstup.reset();
    seznam_vystup.reset();
    nacteno = prevedeno = false;
  }
  // Puts back the locale the test program had before this test.
  std::setlocale(LC_ALL, puvodni.c_str());
}

}  // namespace
