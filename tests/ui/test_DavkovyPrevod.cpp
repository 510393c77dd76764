// The batch road of the main window: load, convert, save, with scripted
// file dialogs and the exact texts the user is shown.
#include <string>
#include <vector>

#include "Program.h"

namespace {

using Davka = Program;

const std::string kDvaBody = "1 1000 2000 3000\r\n2\t-1000,5  2000.25 3000\r\n";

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

TEST_F(Davka, AnEmptyFileLoadsNoPoints) {
  platforma->soubory = {Soubor("prazdny.txt", "")};
  Form1->Button1Click();
  EXPECT_TRUE(nacteno);
  EXPECT_EQ(seznam_vstup->pocet(), 0);
}

// Files that cannot be loaded, each after a good load, and what they leave.
struct SpatnySoubor {
  const char* nazev;
  const char* bajty;  // null: the file does not exist
  bool cislo_bodu;
};

void PrintTo(const SpatnySoubor& p, std::ostream* os) { *os << p.nazev; }

class NenacitatelnySoubor : public Program, public ::testing::WithParamInterface<SpatnySoubor> {};

TEST_P(NenacitatelnySoubor, ReportsAndLeavesNothingToConvert) {
  platforma->soubory = {Soubor("dobry.txt", kDvaBody)};
  Form1->Button1Click();
  ASSERT_TRUE(nacteno);
  const SpatnySoubor& p = GetParam();
  Form1->CheckBox1->NastavZaskrtnuto(p.cislo_bodu);
  platforma->soubory = {p.bajty ? Soubor(p.nazev, p.bajty) : Cesta(p.nazev)};
  Form1->Button1Click();
  EXPECT_EQ(platforma->zpravy, (std::vector<ZobrazenaZprava>{{"Nevhodný formát vstupních dat!", "Chyba"}}));
  EXPECT_EQ(Form1->StatusBar1->Text(), " Souboru nenačten - chyba vstupních dat!");
  EXPECT_FALSE(nacteno);
  EXPECT_FALSE(prevedeno);
  EXPECT_FALSE(Form1->Button2->isEnabled());
  EXPECT_FALSE(Form1->Button7->isEnabled());
  EXPECT_FALSE(Form1->Button4->isEnabled());
  // F2 now only reads the settings.
  Form1->FormKeyDown(Qt::Key_F2);
  EXPECT_EQ(platforma->zpravy.size(), 1u);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Souboru nenačten - chyba vstupních dat!");
}

INSTANTIATE_TEST_SUITE_P(
    Soubory, NenacitatelnySoubor,
    ::testing::Values(SpatnySoubor{"blank_line.txt", "1 1 2 3\r\n\r\n2 1 2 3\r\n", true},
                      SpatnySoubor{"three_fields.txt", "1 1 2 3\r\n2 1 2\r\n", true},
                      SpatnySoubor{"three_fields_without_numbers.txt", "1 2\r\n", false},
                      SpatnySoubor{"bad_number.txt", "1 1 2 3\r\n2 1 2,5,1 3\r\n", true},
                      SpatnySoubor{"letters.txt", "1 abc 2 3\r\n", true},
                      SpatnySoubor{"missing.txt", nullptr, true},
                      SpatnySoubor{"bad_utf8.txt", "\xEF\xBB\xBF" "1 1 2 3\xC3\r\n", true}),
    [](const ::testing::TestParamInfo<SpatnySoubor>& info) {
      std::string nazev = info.param.nazev;
      return nazev.substr(0, nazev.find('.'));
    });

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
  EXPECT_EQ(seznam_vystup, nullptr);
}

TEST_F(Davka, F5WithIdenticalSettingsShowsOnlyTheMessage) {
  Form1->RadioGroup4->NastavIndex(0);
  const std::string stav = Form1->StatusBar1->Text();
  Form1->FormKeyDown(Qt::Key_F5);
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{{" Nastavení vstupu i výstupu je totožné!", "Chyba nastavení"}}));
  EXPECT_EQ(Form1->StatusBar1->Text(), stav);
  EXPECT_EQ(nastaveni, (TNastaveni{1, 1, 1, 1, 0, 0, false, 0}));
}

}  // namespace
