// The texts of the windows fit, measured with the font metrics of the font
// the program uses: no caption, item, label or field text is wider or higher
// than the room its control gives it, none touches the control beside it,
// and the controls keep off the window's edges.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFontInfo>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "MiryTextu.h"
#include "Program.h"
#include "platform/Formular.h"
#include "platform/Ovladace.h"
#include "ui/Jednoraz.h"
#include "ui/Konstanty.h"
#include "ui/Presnost.h"
#include "ui/Zobrazeni.h"
#include "ui/main.h"
#include "tests/PomuckyTestu.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testy::Nastaveni;

// Pixels the controls keep from the window's edges.
constexpr int kOkraj = 4;

// QFontInfo reports the font actually resolved, not the one requested, so this fails if the system
// substitutes another family for Tahoma.
TEST(PismoOken, JeTahomaIVTucnemRezu) {
  EXPECT_EQ(QFontInfo(PismoOken()).family().toStdString(), "Tahoma");
  // The two-argument form is checked separately: with size 12 and the bold flag it must keep the
  // family and come out bold.
  EXPECT_EQ(QFontInfo(PismoOken(12, true)).family().toStdString(), "Tahoma");
  EXPECT_TRUE(QFontInfo(PismoOken(12, true)).bold());
}

// The measure itself finds the faults it is there for.
struct PripadMiry {
  const char* nazev;
  std::function<void(QWidget&)> postav;  // controls on a 300 x 200 window
  // Matched by position at the end of the test, so the substrings are listed in the order
  // TextyKtereSeNevejdou returns its findings; an empty list means the window must pass.
  std::vector<std::string> nalezy;       // a substring of each finding
};

// Lets gtest print only the case's name in messages instead of raw bytes, since the struct holds a
// std::function.
void PrintTo(const PripadMiry& c, std::ostream* os) { *os << c.nazev; }

class Mira : public ::testing::TestWithParam<PripadMiry> {};

// Each case starts from a fresh window and measures only after Zobraz, once the controls have been
// shown.
TEST_P(Mira, NajdeCoSeNevejde) {
  Formular okno("Zkouška", 300, 200);
  GetParam().postav(okno);
  okno.Zobraz();
  const std::vector<std::string> nalezy = TextyKtereSeNevejdou(okno);
  // The counts are asserted first so that the loop below never indexes past the expected list; on
  // a mismatch the actual findings are printed.
  ASSERT_EQ(nalezy.size(), GetParam().nalezy.size()) << ::testing::PrintToString(nalezy);
  for (std::size_t i = 0; i < nalezy.size(); ++i) EXPECT_THAT(nalezy[i], HasSubstr(GetParam().nalezy[i]));
}

// A label as wide as its text, its field right after it.
void PopisekAPole(QWidget& okno, const char* text, int mezera) {
  auto* popisek = new Popisek(&okno, text);
  // The label gets exactly its text's advance as width, so the text fits with no slack.
  const int sirka = popisek->fontMetrics().horizontalAdvance(popisek->text());
  // The field then starts mezera pixels past the label's right edge. Example: a label 120 wide
  // ends at 130, so with mezera 6 the field starts at 136. Gap 6 passes; gap 1 is reported as
  // touching.
  popisek->setGeometry(10, 10, sirka, 17);
  (new Editace(&okno, "1"))->setGeometry(10 + sirka + mezera, 8, 80, 21);
}

// The last argument names each instance after nazev, so the names must be unique valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Okna, Mira,
    ::testing::Values(
        PripadMiry{"VseSeVejde",
                   [](QWidget& okno) {
                     PopisekAPole(okno, "Vedlejší poloosa [m]:", 6);
                     (new RozbalovaciSeznam(&okno, false, {"0,000001 °", "0,0000000001 °"}))
                         ->setGeometry(10, 40, 130, 22);
                     (new Tlacitko(&okno, "Kopírovat výběr [F2]"))->setGeometry(10, 70, 140, 27);
                   },
                   {}},
        PripadMiry{"PopisekUzsiNezText",
                   [](QWidget& okno) {
                     (new Popisek(&okno, "Počáteční velikost ohrady vyhledávání trigonometrických bodů [m]:"))
                         ->setGeometry(10, 10, 250, 17);
                   },
                   {"needs"}},
        PripadMiry{"PopisekSeDotykaPole", [](QWidget& okno) { PopisekAPole(okno, "X ['']:", 1); }, {"touches"}},
        PripadMiry{"PolozkaAzKSipce",
                   [](QWidget& okno) {
                     (new RozbalovaciSeznam(&okno, false, {"0,000001 °", "0,0000000001 °"}))
                         ->setGeometry(10, 10, 90, 22);
                   },
                   {"\"0,0000000001 °\" needs"}},
        PripadMiry{"TlacitkoUzkeNaTitulek",
                   [](QWidget& okno) { (new Tlacitko(&okno, "Kopírovat výběr [F2]"))->setGeometry(10, 10, 90, 27); },
                   {"needs"}},
        PripadMiry{"VolbaUzsiNezJejiText",
                   [](QWidget& okno) {
                     (new SkupinaVoleb(&okno, "Metoda transformace",
                                       {"Nová realizace systému ETRS89 / ETRF2000 (platné k 1.7.2012)"}))
                         ->setGeometry(0, 10, 200, 50);
                   },
                   {"needs"}},
        PripadMiry{"PoleUzsiNezJehoText",
                   [](QWidget& okno) { (new Editace(&okno, "-0,0000035623099"))->setGeometry(10, 10, 60, 21); },
                   {"needs"}}),
    [](const ::testing::TestParamInfo<PripadMiry>& info) { return std::string(info.param.nazev); });

// The group spans x 0 to 300 on a 300-wide window and touches both side edges. The button starts
// at x 8, which is more than kOkraj 4 from the left, and it ends at 98 and 125. Only the group is
// expected.
TEST(Mira, NajdeOvladacUOkraje) {
  Formular okno("Zkouška", 300, 200);
  auto* skupina = new SkupinaVoleb(&okno, "Metoda transformace", {"Nastavený globální tranformační klíč"});
  skupina->setGeometry(0, 10, 300, 50);
  (new Tlacitko(&okno, "Načíst [F1]"))->setGeometry(8, 100, 90, 25);
  okno.Zobraz();
  // ElementsAre with one matcher needs exactly one finding, which names the group by its caption.
  EXPECT_THAT(OvladaceUOkraje(okno, kOkraj), ElementsAre(HasSubstr("Metoda transformace")));
}

// The windows of the program in the states that change their texts.
struct PripadOkna {
  const char* nazev;
  std::function<Formular*()> priprav;  // sets the state, returns the window to show
  bool okraje = true;                  // the controls keep off the window's edges
  // Passed on as the measure's second argument; only the two table cases set it, to 2 and 3.
  int radku_mrizky = 0;
};

void PrintTo(const PripadOkna& c, std::ostream* os) { *os << c.nazev; }

// The most decimals each form offers.
TPresnost NejviceDesetin() {
  TPresnost p;
  p.xyz_x = p.xyz_y = p.xyz_z = 5;
  // Angles get 10 decimals, while lengths and heights get 5.
  p.blh_b = p.blh_l = 10;
  p.blh_h = 5;
  p.xyh_x = p.xyh_y = p.xyh_h = 5;
  return p;
}

// The widest coordinates of a form: negative, with the most decimals.
TBod NejsirsiBod(int format) {
  // The long point number and the negative signs add width. The default branch takes every format
  // other than fmtXYZ and fmtBLH, fmtXYH among them.
  switch (format) {
    case fmtXYZ: return {"P-1234567890", -6378137.12345L, -6378137.12345L, -6356752.31424L};
    case fmtBLH: return {"P-1234567890", -89.9999999999L, 377.6666666666L, -12345.12345L};
    default: return {"P-1234567890", -1300000.12345L, -900000.12345L, -12345.12345L};
  }
}

// Results with the widest numbers the forms give.
void Vysledky(TNastaveni n) {
  // These are the globals the results table is filled from. Each call replaces the lists, so
  // nothing is left from an earlier case. Each list gets one point, in the widest form for its own
  // side's format.
  nastaveni_prevodu = n;
  presnost_vystupu = NejviceDesetin();
  seznam_vstup = std::make_unique<TSeznam>(0);
  seznam_vystup = std::make_unique<TSeznam>(0);
  seznam_vstup->PridejBod(NejsirsiBod(n.format_vstup));
  seznam_vystup->PridejBod(NejsirsiBod(n.format_vystup));
}

// One point converted forward in the single-point dialog with the most
// decimals.
Formular* JedenBod(TNastaveni n, const char* a, const char* b, const char* c) {
  // The settings and precision are set before the fields are filled and Button1Click runs, so the
  // conversion that the click starts sees them.
  nastaveni = n;
  presnost_vystupu = NejviceDesetin();
  Form5->Edit1->NastavText(a);
  Form5->Edit2->NastavText(b);
  Form5->Edit3->NastavText(c);
  Form5->Button1Click();
  return Form5;
}

// Program supplies Form1 to Form5 and platforma, which the cases prepare and check.
class TextyOken : public Program, public ::testing::WithParamInterface<PripadOkna> {};

TEST_P(TextyOken, SeVejdou) {
  // priprav changes state before the window is shown. processEvents then handles the events this
  // queues before anything is measured.
  Formular* okno = GetParam().priprav();
  okno->Zobraz();
  QCoreApplication::processEvents();
  EXPECT_THAT(TextyKtereSeNevejdou(*okno, GetParam().radku_mrizky), IsEmpty());
  // Edge checking can be switched off per case; only the results-table cases turn it off.
  if (GetParam().okraje) {
    EXPECT_THAT(OvladaceUOkraje(*okno, kOkraj), IsEmpty());
  }
  // Any message raised while preparing or showing the window, such as a failed conversion, also
  // fails the case.
  EXPECT_THAT(platforma->zpravy, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Okna, TextyOken,
    ::testing::Values(
        PripadOkna{"HlavniOknoPriStartu", [] { return static_cast<Formular*>(Form1); }},
        PripadOkna{"HlavniOknoSBpvVyskou",
                   [] {
                     // Changing radio indexes switches the main window into states whose labels
                     // and lists carry other texts.
                     Form1->RadioGroup2->NastavIndex(2);
                     Form1->RadioGroup5->NastavIndex(1);
                     return static_cast<Formular*>(Form1);
                   }},
        PripadOkna{"HlavniOknoZeSJtsk",
                   [] {
                     Form1->RadioGroup1->NastavIndex(2);
                     Form1->RadioGroup4->NastavIndex(1);
                     Form1->RadioGroup5->NastavIndex(2);
                     // Setting the meridian list's text adds one more text state on top of the
                     // three radio changes.
                     Form1->ComboBox2->NastavText("Greenwich");
                     return static_cast<Formular*>(Form1);
                   }},
        PripadOkna{"Presnost", [] { return static_cast<Formular*>(Form3); }},
        PripadOkna{"Nastaveni", [] { return static_cast<Formular*>(Form2); }},
        PripadOkna{"NastaveniSExponenty",
                   [] {
                     // These are long field values in exponent notation and with many decimals,
                     // the widest that Form2's fields get here.
                     Form2->Edit4->NastavText("-1,2345E-5");
                     Form2->Edit7->NastavText("-0,0000035623099");
                     return static_cast<Formular*>(Form2);
                   }},
        PripadOkna{"JedenBodWgsFerroDoJtsk",
                   [] {
                     // Each single-point case pairs a different source and target system, form and
                     // meridian, so every output label variant is shown at least once.
                     return JedenBod(Nastaveni(sysWGS84, fmtBLH, polFerro, sysJTSK, fmtXYH, polGreenwich), "50.0870",
                                     "32.0877", "250");
                   }},
        PripadOkna{"JedenBodBesselDoWgsXyz",
                   [] {
                     return JedenBod(Nastaveni(sysBessel, fmtBLH, polGreenwich, sysWGS84, fmtXYZ, polGreenwich),
                                     "50.0870", "14.4210", "250");
                   }},
        PripadOkna{"JedenBodJtskDoBesselFerro",
                   [] {
                     return JedenBod(Nastaveni(sysJTSK, fmtXYH, polGreenwich, sysBessel, fmtBLH, polFerro),
                                     "1043587.654", "743587.1", "204.5");
                   }},
        PripadOkna{"TabulkaBesselGreenwichDoWgsGreenwich",
                   [] {
                     // Form4 is returned without being prepared directly: it shows whatever
                     // Vysledky left in the globals.
                     Vysledky(Nastaveni(sysBessel, fmtBLH, polGreenwich, sysWGS84, fmtBLH, polGreenwich));
                     return static_cast<Formular*>(Form4);
                   },
                   false, 2},
        PripadOkna{"TabulkaJtskDoWgsXyz",
                   [] {
                     // Meridian 0 is passed for both sides here, unlike the named meridian
                     // constants in the other cases.
                     Vysledky(Nastaveni(sysJTSK, fmtXYH, 0, sysWGS84, fmtXYZ, 0));
                     return static_cast<Formular*>(Form4);
                   },
                   false, 3}),
    [](const ::testing::TestParamInfo<PripadOkna>& info) { return std::string(info.param.nazev); });

}  // namespace
