// The single-point dialog.
#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include <gtest/gtest.h>

#include "SkriptovanaPlatforma.h"
#include "core/CtiData.h"
#include "core/FormatCisel.h"
#include "platform/Aplikace.h"
#include "ui/Jednoraz.h"
#include "ui/Presnost.h"
#include "ui/main.h"
#include "tests/PomuckyTestu.h"

namespace {

using testy::Nastaveni;

struct PripadPopisu {
  TNastaveni nastaveni;
  std::string strana1, strana2;
};

class Popisy : public ::testing::TestWithParam<PripadPopisu> {};

// Each row is checked for both sides: side 1 takes the first triple of the settings and side 2 the
// second.
TEST_P(Popisy, PopisSoustavy) {
  EXPECT_EQ(PopisSoustavy(GetParam().nastaveni, 1), GetParam().strana1);
  EXPECT_EQ(PopisSoustavy(GetParam().nastaveni, 2), GetParam().strana2);
}

// The rows show that the meridian is named only for the BLH form, while XYZ and XYH show the form
// alone. A system, form and meridian of all 0 give an empty caption. An unknown system (7) drops
// the name but keeps "(XYZ)". An unknown form (9) keeps the name and its trailing space but drops
// the parenthesis.
INSTANTIATE_TEST_SUITE_P(
    Tabulka, Popisy,
    ::testing::Values(
        PripadPopisu{Nastaveni(sysWGS84, fmtBLH, polGreenwich, sysJTSK, fmtXYH, polFerro), "WGS84 (BLH, Greenwich)",
                     "S-JTSK (XYH)"},
        PripadPopisu{Nastaveni(sysBessel, fmtXYZ, polFerro, sysWGS84, fmtBLH, polFerro), "Bessel (XYZ)",
                     "WGS84 (BLH, Ferro)"},
        // A meridian list that names no item: the form alone, its parenthesis closed.
        PripadPopisu{Nastaveni(sysBessel, fmtBLH, -1, 0, 0, 0), "Bessel (BLH)", ""},
        PripadPopisu{Nastaveni(7, fmtXYZ, 0, sysJTSK, 9, 0), "(XYZ)", "S-JTSK "}));

// PopisOs sets the three axis captions from the form of the side it is given. The other side is
// always XYZ, so reading the wrong side would give the X/Y/Z captions instead. The row with form 0
// expects all three captions empty.
TEST(PopisOs, PodleFormyStrany) {
  const struct {
    int format;
    const char *a, *b, *c;
  } pripady[] = {{fmtXYZ, "X [m]:", "Y [m]:", "Z [m]:"},
                 {fmtBLH, "B [°]:", "L [°]:", "H [m]:"},
                 {fmtXYH, "X [m]:", "Y [m]:", "H [m]:"},
                 {0, "", "", ""}};
  for (const auto& c : pripady) {
    // Starting at "x" shows that PopisOs overwrites every caption, including with an empty one for
    // an unknown form.
    std::string a = "x", b = "x", d = "x";
    PopisOs(a, b, d, Nastaveni(sysWGS84, fmtXYZ, 0, sysWGS84, c.format, 0), 2);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(d, c.c);
    // Now the tested form sits on side 1 and XYZ on side 2, with side 1 asked for.
    PopisOs(a, b, d, Nastaveni(sysWGS84, c.format, 0, sysWGS84, fmtXYZ, 0), 1);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(d, c.c);
  }
}

// The nine values in p make the chosen entries visible. XYZ takes entries 1–3, BLH takes 4–6 and
// XYH takes 7–9. Form 0 yields 0 for all three, which overwrites the preset -1.
TEST(PresnostStrany, PodleFormyStrany) {
  const TPresnost p{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const struct {
    int format, a, b, c;
  } pripady[] = {{fmtXYZ, 1, 2, 3}, {fmtBLH, 4, 5, 6}, {fmtXYH, 7, 8, 9}, {0, 0, 0, 0}};
  for (const auto& c : pripady) {
    int a = -1, b = -1, d = -1;
    PresnostStrany(a, b, d, Nastaveni(sysWGS84, fmtXYZ, 0, sysJTSK, c.format, 0), p, 2);
    // The form is streamed into the failure message so a failing row can be identified.
    EXPECT_EQ((std::array{a, b, d}), (std::array{c.a, c.b, c.c})) << c.format;
    PresnostStrany(a, b, d, Nastaveni(sysJTSK, c.format, 0, sysWGS84, fmtXYZ, 0), p, 1);
    EXPECT_EQ((std::array{a, b, d}), (std::array{c.a, c.b, c.c})) << c.format;
  }
}

// Swapping the two sides exchanges system, form and meridian as whole triples, and it keeps the
// method and the dotransformace flag. Swapping twice gives back the original settings.
TEST(ObracenaNastaveni, ProhodiDvojiceAMetoduNecha) {
  TNastaveni n = Nastaveni(sysWGS84, fmtBLH, polFerro, sysJTSK, fmtXYH, polGreenwich, metETRF2000);
  n.dotransformace = true;
  const TNastaveni o = ObracenaNastaveni(n);
  TNastaveni ocekavana = Nastaveni(sysJTSK, fmtXYH, polGreenwich, sysWGS84, fmtBLH, polFerro, metETRF2000);
  ocekavana.dotransformace = true;
  EXPECT_EQ(o, ocekavana);
  EXPECT_EQ(ObracenaNastaveni(o), n);
}

// The first three texts are the input side and the last three the output side. Line i holds input
// i, a tab, output i and CRLF. An empty list still gives three lines with just the tab, so missing
// texts count as empty.
TEST(TextKopie, TriRadkyKazdySCrLf) {
  EXPECT_EQ(TextKopie({"49,1", "15,2", "300,3", "1100000,1", "700000,2", "250,3"}),
            "49,1\t1100000,1\r\n15,2\t700000,2\r\n300,3\t250,3\r\n");
  EXPECT_EQ(TextKopie({}), "\t\r\n\t\r\n\t\r\n");
}

TEST(RadekBodu, PoleJakJsouNapsanaAPakJakoRadekSouboru) {
  // The field texts are joined after "cislo" with single spaces and are not trimmed. A leading
  // blank therefore stays, and an empty last field leaves a trailing space.
  EXPECT_EQ(RadekBodu("1 2", "3", ""), "cislo 1 2 3 ");
  EXPECT_EQ(RadekBodu(" 49.5", "15,5", "0"), "cislo  49.5 15,5 0");
  // Joined and split again: two values in one field make up for an empty one,
  // values past the third are ignored, a dot reads as a comma.
  const struct {
    const char *a, *b, *c;
    Extended x, y, z;
  } pripady[] = {{"1 2", "3", "", 1, 2, 3}, {"1", "2", "3 4", 1, 2, 3}, {"49.5", "15,25", " 300 ", 49.5L, 15.25L, 300}};
  // Each line is read back through TSeznam and must give exactly one point. For example, "1", "2",
  // "3 4" reads as 1, 2, 3 because the fourth value is dropped.
  for (const auto& c : pripady) {
    TSeznam s(0);
    s.NactiSeznam({RadekBodu(c.a, c.b, c.c)});
    ASSERT_EQ(s.pocet(), 1);
    EXPECT_EQ(s.body[0], (TBod{"cislo", c.x, c.y, c.z}));
  }
}

// The dialog on a scripted platform, with the main window set from WGS84
// BLH (Greenwich) to the S-JTSK plane by the global key.
class DialogJednoraz : public ::testing::Test {
 protected:
  // Every global the dialog reads is reset here: the parameters, the output precision, the route
  // settings and bod_preveden. This keeps each test independent of the ones before it.
  void SetUp() override {
    NastavPuvodniParametry(parametry);
    NastavPuvodniPresnost(presnost_vystupu);
    nastaveni = Nastaveni(sysWGS84, fmtBLH, polGreenwich, sysJTSK, fmtXYH, polGreenwich);
    nastaveni.dotransformace = true;  // as the main window reads it between WGS84 and S-JTSK
    bod_preveden = false;
    // Form3 is a global raw pointer. presnost_ owns the form, so TearDown deletes it and then sets
    // the global to null, leaving no dangling pointer behind.
    Form3 = new TForm3;
    presnost_.reset(Form3);
    Form3->Vytvoren();
    okno_ = std::make_unique<TForm5>();
    okno_->Vytvoren();
    Zobraz();
  }
  // The dialog is destroyed before the precision form it may refer to. After that, the globals are
  // cleared for the next test.
  void TearDown() override {
    okno_.reset();
    presnost_.reset();
    Form3 = nullptr;
    bod_preveden = false;
  }
  // Focus goes to Edit1, because the key tests send their key clicks to that field.
  void Zobraz() {
    okno_->Zobraz();
    okno_->Edit1->setFocus();
  }
  void Napis(const std::array<std::string, 6>& texty) {
    // Indexes 0–2 fill the input fields Edit1–Edit3, and indexes 3–5 fill the output fields
    // Edit4–Edit6.
    for (std::size_t i = 0; i < 6; ++i) okno_->Pole()[i]->NastavText(texty[i]);
  }
  std::array<std::string, 6> Texty() const { return okno_->TextyPoli(); }
  std::vector<std::string> Popisky() const {
    return {okno_->Label1->Text(), okno_->Label2->Text(), okno_->Label3->Text(), okno_->Label4->Text(),
            okno_->Label5->Text(), okno_->Label6->Text(), okno_->Label7->Text(), okno_->Label8->Text()};
  }
  // The expected text of a route's result for one point.
  std::array<std::string, 3> Ocekavane(TNastaveni n, Extended x, Extended y, Extended z) {
    // The expected texts are built without the dialog. The one point is converted with
    // PrevedMetodou using the same settings and parameters. Each coordinate is then written with
    // the output side's decimals from PresnostStrany. The dialog must match this list conversion
    // digit for digit.
    TSeznam s(0);
    s.PridejBod(TBod{"cislo", x, y, z});
    const TSeznam v = PrevedMetodou(s, n, parametry);
    int d1 = 0, d2 = 0, d3 = 0;
    PresnostStrany(d1, d2, d3, n, presnost_vystupu, 2);
    return {CisloNaTextPevne(v.body[0].x, d1), CisloNaTextPevne(v.body[0].y, d2), CisloNaTextPevne(v.body[0].z, d3)};
  }

  // Tests read the messages, clipboard, file answers and modal forms recorded by this platform,
  // and they script its modal callback.
  PouzitaPlatforma platforma_;
  std::unique_ptr<TForm3> presnost_;
  std::unique_ptr<TForm5> okno_;
};

// The first show fills the captions from the settings, leaves all six fields empty, turns on key
// preview and keeps bod_preveden false.
TEST_F(DialogJednoraz, PrvniZobrazeni) {
  EXPECT_EQ(okno_->windowTitle().toStdString(), "Jednorázový převod");
  EXPECT_EQ(okno_->size(), QSize(419, 209));
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{}));
  EXPECT_EQ(Popisky(), (std::vector<std::string>{"WGS84 (BLH, Greenwich)", "S-JTSK (XYH)", "B [°]:", "L [°]:",
                                                 "H [m]:", "X [m]:", "Y [m]:", "H [m]:"}));
  EXPECT_EQ(okno_->StaticText1->Text(), "Vstup");
  EXPECT_EQ(okno_->StaticText2->Text(), "Výstup");
  EXPECT_EQ(okno_->Button1->text().toStdString(), "›››");
  EXPECT_EQ(okno_->Button2->text().toStdString(), "‹‹‹");
  EXPECT_EQ(okno_->Button6->text().toStdString(), "Přesnost [F1]");
  EXPECT_EQ(okno_->Button3->text().toStdString(), "Kopírovat [F2]");
  EXPECT_EQ(okno_->Button4->text().toStdString(), "Vymazat [F3]");
  EXPECT_EQ(okno_->Button5->text().toStdString(), "Ukončit [Esc]");
  EXPECT_TRUE(okno_->NahledKlaves());
  EXPECT_FALSE(bod_preveden);

  // This walks the focus chain from Button1, skipping widgets that take no Tab focus, and collects
  // 12 tab stops. The buttons "›››" and "‹‹‹" come first, then the six fields, then the four
  // action buttons.
  std::vector<QWidget*> poradi;
  QWidget* w = okno_->Button1;
  for (int i = 0; i < 12; ++i, w = w->nextInFocusChain()) {
    while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
    poradi.push_back(w);
  }
  EXPECT_EQ(poradi, (std::vector<QWidget*>{okno_->Button1, okno_->Button2, okno_->Edit1, okno_->Edit2, okno_->Edit3,
                                           okno_->Edit4, okno_->Edit5, okno_->Edit6, okno_->Button3, okno_->Button4,
                                           okno_->Button5, okno_->Button6}));
}

// Closing and showing again with new settings renews only the captions. The field texts and the
// flag stay as they were.
TEST_F(DialogJednoraz, ZobrazeniPodleNastaveniPoliNechaJakJsou) {
  Napis({"a", "b", "c", "d", "e", "f"});
  bod_preveden = true;
  okno_->Zavri();
  nastaveni = Nastaveni(sysBessel, fmtXYZ, polGreenwich, sysWGS84, fmtBLH, polFerro);
  Zobraz();
  EXPECT_EQ(Popisky(), (std::vector<std::string>{"Bessel (XYZ)", "WGS84 (BLH, Ferro)", "X [m]:", "Y [m]:", "Z [m]:",
                                                 "B [°]:", "L [°]:", "H [m]:"}));
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_TRUE(bod_preveden);
}

struct PripadVstupu {
  // When dopredu is true, the texts go into the input fields and "›››" is pressed; when it is
  // false, they go into the output fields and "‹‹‹" is pressed.
  bool dopredu;
  std::array<std::string, 3> texty;
};

class NevhodnyFormat : public DialogJednoraz, public ::testing::WithParamInterface<PripadVstupu> {};

// The opposite side holds old texts, which shows that a refused conversion touches neither side.
TEST_P(NevhodnyFormat, ZpravaANicSeNezmeni) {
  const PripadVstupu& c = GetParam();
  const std::array<std::string, 6> pred =
      c.dopredu ? std::array<std::string, 6>{c.texty[0], c.texty[1], c.texty[2], "stary x", "stary y", "stary h"}
                : std::array<std::string, 6>{"stare B", "stare L", "stare H", c.texty[0], c.texty[1], c.texty[2]};
  Napis(pred);
  // The flag is set beforehand so the test shows that a failed conversion clears it.
  bod_preveden = true;
  (c.dopredu ? okno_->Button1 : okno_->Button2)->Klikni();
  EXPECT_EQ(platforma_->zpravy,
            (std::vector<ZobrazenaZprava>{{"Nevhodný formát zadávaných vstupních dat!", "Chyba"}}));
  EXPECT_EQ(Texty(), pred);
  EXPECT_FALSE(bod_preveden);
}

// The rejected inputs are: one empty field, all fields empty, letters, two dots and a lone sign
// going forward, plus an empty field and letters going backward.
INSTANTIATE_TEST_SUITE_P(
    Tabulka, NevhodnyFormat,
    ::testing::Values(PripadVstupu{true, {"", "15", "300"}}, PripadVstupu{true, {"49", "15", ""}},
                      PripadVstupu{true, {"", "", ""}}, PripadVstupu{true, {"49", "abc", "300"}},
                      PripadVstupu{true, {"49", "1.2.3", "300"}}, PripadVstupu{true, {"49", "15", "+"}},
                      PripadVstupu{false, {"1100000", "", "250"}}, PripadVstupu{false, {"x", "700000", "250"}}));

TEST_F(DialogJednoraz, DopredneAZpetnePrevody) {
  Napis({"49.5", "15,25", "300", "", "", ""});
  okno_->Button1->Klikni();
  // This is an ASSERT so that the field reads below are never taken from a dialog that did not
  // convert.
  ASSERT_TRUE(platforma_->zpravy.empty());
  EXPECT_TRUE(bod_preveden);
  const auto dopredu = Ocekavane(nastaveni, 49.5L, 15.25L, 300.0L);
  EXPECT_EQ(okno_->Edit4->Text(), dopredu[0]);
  EXPECT_EQ(okno_->Edit5->Text(), dopredu[1]);
  EXPECT_EQ(okno_->Edit6->Text(), dopredu[2]);
  EXPECT_EQ(okno_->Edit1->Text(), "49.5");  // input fields are never touched by "›››"
  // S-JTSK of a point in Moravia, with three decimals and a decimal comma.
  EXPECT_GT(TextNaCislo(dopredu[0]), 1100000.0L);
  EXPECT_LT(TextNaCislo(dopredu[0]), 1200000.0L);
  EXPECT_GT(TextNaCislo(dopredu[1]), 600000.0L);
  EXPECT_LT(TextNaCislo(dopredu[1]), 700000.0L);
  // A comma at size minus 4 means exactly three decimals. For example, "1150000,123" has 11
  // characters, with the comma at index 7.
  EXPECT_EQ(dopredu[0].find(','), dopredu[0].size() - 4);
  // A decimal point and a decimal comma convert alike.
  Napis({"49,5", "15.25", "300", "", "", ""});
  okno_->Button1->Klikni();
  EXPECT_EQ(okno_->Edit4->Text(), dopredu[0]);

  // Backward: the plane values, tested against the plane form, written as
  // B, L, H with 8, 8 and 3 decimals; "‹‹‹" leaves the flag false.
  okno_->Button2->Klikni();
  EXPECT_TRUE(platforma_->zpravy.empty());
  EXPECT_FALSE(bod_preveden);
  // The backward expectation starts from the numbers parsed from the forward output texts. That
  // way the rounding of the forward result carries into the backward result, just as it does in
  // the dialog.
  const TNastaveni zpet = ObracenaNastaveni(nastaveni);
  const auto zpetne = Ocekavane(zpet, TextNaCislo(dopredu[0]), TextNaCislo(dopredu[1]), TextNaCislo(dopredu[2]));
  EXPECT_EQ(okno_->Edit1->Text(), zpetne[0]);
  EXPECT_EQ(okno_->Edit2->Text(), zpetne[1]);
  EXPECT_EQ(okno_->Edit3->Text(), zpetne[2]);
  // "49,50000000" is 11 characters long: two digits, the comma and eight decimals.
  EXPECT_EQ(okno_->Edit1->Text().size(), std::string("49,50000000").size());
  EXPECT_NEAR(static_cast<double>(TextNaCislo(okno_->Edit1->Text())), 49.5, 1e-7);
  EXPECT_EQ(okno_->Edit4->Text(), dopredu[0]);  // "‹‹‹" leaves the output side as typed

  // Copy: three lines, input and output side by side.
  okno_->Button3->Klikni();
  // After "‹‹‹" the input side holds the backward results and the output side still holds the
  // forward ones.
  EXPECT_EQ(platforma_->schranka, zpetne[0] + "\t" + dopredu[0] + "\r\n" + zpetne[1] + "\t" + dopredu[1] + "\r\n" +
                                      zpetne[2] + "\t" + dopredu[2] + "\r\n");
}

// Every method: "›››" writes what the method's route gives for the typed
// point, "‹‹‹" what the swapped route gives for the output fields, and the
// two together come back to the typed point.
class KazdouMetodou : public DialogJednoraz, public ::testing::WithParamInterface<int> {};

TEST_P(KazdouMetodou, TamAZpet) {
  // Only the method changes between the instances; the systems and forms stay as set in SetUp.
  nastaveni.metoda = GetParam();
  Napis({"49.5", "15,25", "300", "", "", ""});
  okno_->Button1->Klikni();
  // gtest evaluates the streamed message only when the assertion fails, so zpravy[0] is read only
  // when a message exists.
  ASSERT_TRUE(platforma_->zpravy.empty()) << platforma_->zpravy[0].text;
  EXPECT_TRUE(bod_preveden);
  const auto dopredu = Ocekavane(nastaveni, 49.5L, 15.25L, 300.0L);
  EXPECT_EQ((std::array{okno_->Edit4->Text(), okno_->Edit5->Text(), okno_->Edit6->Text()}), dopredu);
  okno_->Button2->Klikni();
  ASSERT_TRUE(platforma_->zpravy.empty()) << platforma_->zpravy[0].text;
  const auto zpet = Ocekavane(ObracenaNastaveni(nastaveni), TextNaCislo(dopredu[0]), TextNaCislo(dopredu[1]),
                              TextNaCislo(dopredu[2]));
  EXPECT_EQ((std::array{okno_->Edit1->Text(), okno_->Edit2->Text(), okno_->Edit3->Text()}), zpet);
  EXPECT_NEAR(static_cast<double>(TextNaCislo(okno_->Edit1->Text())), 49.5, 1e-7);
  EXPECT_NEAR(static_cast<double>(TextNaCislo(okno_->Edit2->Text())), 15.25, 1e-7);
  // The height is checked within 2 mm, while the angles are checked within 1e-7 degrees.
  EXPECT_NEAR(static_cast<double>(TextNaCislo(okno_->Edit3->Text())), 300.0, 0.002);
  EXPECT_FALSE(bod_preveden);
}

INSTANTIATE_TEST_SUITE_P(Metody, KazdouMetodou, ::testing::Values(metKlic, metDotransformace, metETRF2000));

// A point the conversion stops on (at the grid's outer edge the way back from
// S-JTSK/05 finds no position): the error's own text, and under it that it
// is the point typed. No field changes.
TEST_F(DialogJednoraz, BodNaKteremSePrevodZastavil) {
  // With metETRF2000 this point makes the forward conversion stop. The expected message has the
  // error's text on its first line and a second line naming the typed point.
  nastaveni.metoda = metETRF2000;
  const std::array<std::string, 6> pred{"48.97763027", "12.34384376", "500", "stary x", "stary y", "stary h"};
  Napis(pred);
  okno_->Button1->Klikni();
  ASSERT_EQ(platforma_->zpravy.size(), 1u);
  EXPECT_EQ(platforma_->zpravy[0].text, "Invalid floating point operation\nPřevod se zastavil na zadaném bodě.");
  EXPECT_EQ(Texty(), pred);
  EXPECT_FALSE(bod_preveden);
}

// A B of 91 is refused as not fitting the BLH form. The message keeps its leading space, and every
// field keeps its text.
TEST_F(DialogJednoraz, BodMimoFormuStrany) {
  Napis({"91", "15", "300", "stary x", "stary y", "stary h"});
  okno_->Button1->Klikni();
  EXPECT_EQ(platforma_->zpravy, (std::vector<ZobrazenaZprava>{
                                    {" Převáděná data neodpovídají zvolenému typu převodu!", "Chyba"}}));
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{"91", "15", "300", "stary x", "stary y", "stary h"}));
  EXPECT_FALSE(bod_preveden);
  // Backward the output values are tested against the plane form.
  platforma_->zpravy.clear();
  Napis({"", "", "", "49", "15", "300"});
  okno_->Button2->Klikni();
  EXPECT_EQ(platforma_->zpravy, (std::vector<ZobrazenaZprava>{
                                    {" Převáděná data neodpovídají zvolenému typu převodu!", "Chyba"}}));
}

// The flag stands in for an earlier successful "›››". Shift+F1 still opens the precision form. The
// script sets B to 10 decimals and plane X to 1 decimal. All six fields are then rewritten, for
// example "1100000.1234" becomes "1100000,1" and "700000" becomes "700000,000".
TEST_F(DialogJednoraz, PresnostPoUspesnemDopredumPrepiseVsechSestPoli) {
  bod_preveden = true;  // as after a successful "›››"
  Napis({"49.5", "15,25", "300", "1100000.1234", "700000", "-5"});
  // The callback runs while Form3 is shown modally and presses its Button1 from inside.
  platforma_->pri_modalnim = [](Formular&) {
    Form3->ComboBox4->NastavIndex(4);  // B: 10 decimals
    Form3->ComboBox7->NastavIndex(0);  // plane X: 1 decimal
    Form3->Button1Click();
  };
  QTest::keyClick(okno_->Edit1, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(platforma_->modalni, std::vector<Formular*>{Form3});
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{"49,5000000000", "15,25000000", "300,000", "1100000,1",
                                                 "700000,000", "-5,000"}));
  EXPECT_TRUE(bod_preveden);
}

// Without a successful forward conversion, the precision form is still shown, but no field is
// rewritten.
TEST_F(DialogJednoraz, PresnostBezUspesnehoDoprednehoNicNeprepise) {
  Napis({"49.5", "15,25", "300", "1100000.1234", "700000", "-5"});
  platforma_->pri_modalnim = [](Formular&) {};
  okno_->Button6->Klikni();
  EXPECT_EQ(platforma_->modalni.size(), 1u);
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{"49.5", "15,25", "300", "1100000.1234", "700000", "-5"}));
}

// A single empty field stops the whole rewrite with a conversion message. Even the fields that
// could be read keep their typed texts.
TEST_F(DialogJednoraz, PresnostSPrazdnymPolemJeChybaANicSeNezmeni) {
  bod_preveden = true;
  Napis({"49.5", "15,25", "300", "1100000.1234", "", "-5"});
  platforma_->pri_modalnim = [](Formular&) {};
  okno_->Button6->Klikni();
  ASSERT_EQ(platforma_->zpravy.size(), 1u);
  EXPECT_EQ(platforma_->zpravy[0].text, "'' is not a valid floating point value");
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{"49.5", "15,25", "300", "1100000.1234", "", "-5"}));
}

// After reopening, the decimals follow the new forms. The XYZ input gets 3, 3 and 3 decimals. The
// BLH output gets 8, 8 and 3.
TEST_F(DialogJednoraz, PresnostPodleNovychFormHlavnihoOkna) {
  bod_preveden = true;
  Napis({"1", "2", "3", "4", "5", "6"});
  okno_->Zavri();
  nastaveni = Nastaveni(sysWGS84, fmtXYZ, polGreenwich, sysBessel, fmtBLH, polFerro);
  Zobraz();
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{"1", "2", "3", "4", "5", "6"}));
  platforma_->pri_modalnim = [](Formular&) {};
  okno_->Button6->Klikni();
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{"1,000", "2,000", "3,000", "4,00000000", "5,00000000", "6,000"}));
}

// Copying takes the texts exactly as typed, with no parsing. Clearing empties all six fields but
// leaves the flag and the captions alone.
TEST_F(DialogJednoraz, KopieAVymazani) {
  okno_->Button3->Klikni();
  EXPECT_EQ(platforma_->schranka, "\t\r\n\t\r\n\t\r\n");
  Napis({"a b", "", "c", "1,5", "x", ""});
  okno_->Button3->Klikni();
  EXPECT_EQ(platforma_->schranka, "a b\t1,5\r\n\tx\r\nc\t\r\n");
  bod_preveden = true;
  okno_->Button4->Klikni();
  EXPECT_EQ(Texty(), (std::array<std::string, 6>{}));
  EXPECT_TRUE(bod_preveden);
  EXPECT_EQ(okno_->Label1->Text(), "WGS84 (BLH, Greenwich)");
}

struct PripadKlavesy {
  int klic;
  Qt::KeyboardModifiers modifikatory;
  const char* akce;  // "presnost", "kopie", "vymazat", "konec", ""
};

class KlavesyJednoraz : public DialogJednoraz, public ::testing::WithParamInterface<PripadKlavesy> {};

// The clipboard is preset to "-" so that an unchanged clipboard shows no copy took place. Each key
// is checked against all four effects at once, and no key may start a conversion.
TEST_P(KlavesyJednoraz, Akce) {
  const std::string akce = GetParam().akce;
  Napis({"1", "2", "3", "4", "5", "6"});
  platforma_->schranka = "-";
  platforma_->pri_modalnim = [](Formular&) {};
  QTest::keyClick(okno_->Edit1, static_cast<Qt::Key>(GetParam().klic), GetParam().modifikatory);
  EXPECT_EQ(platforma_->modalni.size(), akce == "presnost" ? 1u : 0u);
  EXPECT_EQ(platforma_->schranka, akce == "kopie" ? "1\t4\r\n2\t5\r\n3\t6\r\n" : "-");
  EXPECT_EQ(okno_->Edit6->Text(), akce == "vymazat" ? "" : "6");
  EXPECT_EQ(okno_->isVisible(), akce != "konec");
  EXPECT_TRUE(platforma_->zpravy.empty());  // no key converts
}

// The modifiers do not change the action: Ctrl+F2 copies, Shift+F3 clears and Alt+Esc closes. F4
// and Return do nothing.
INSTANTIATE_TEST_SUITE_P(Tabulka, KlavesyJednoraz,
                         ::testing::Values(PripadKlavesy{Qt::Key_F1, Qt::NoModifier, "presnost"},
                                           PripadKlavesy{Qt::Key_F2, Qt::ControlModifier, "kopie"},
                                           PripadKlavesy{Qt::Key_F3, Qt::NoModifier, "vymazat"},
                                           PripadKlavesy{Qt::Key_F3, Qt::ShiftModifier, "vymazat"},
                                           PripadKlavesy{Qt::Key_Escape, Qt::NoModifier, "konec"},
                                           PripadKlavesy{Qt::Key_Escape, Qt::AltModifier, "konec"},
                                           PripadKlavesy{Qt::Key_F4, Qt::NoModifier, ""},
                                           PripadKlavesy{Qt::Key_Return, Qt::NoModifier, ""}));

}  // namespace
