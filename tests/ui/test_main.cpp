// The main window: its start, the interlocks of its settings controls, the
// settings record and the batch road through load, convert and save.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Klavesy.h"
#include "Program.h"
#include "tests/PomuckyTestu.h"
#include "ui/Konstanty.h"
#include "ui/Presnost.h"
#include "ui/Zobrazeni.h"

namespace {

using Hlavni = Program;

TEST_F(Hlavni, EveryControlStartsAsDesigned) {
  ASSERT_NE(Form1, nullptr);
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_EQ(Form1->windowTitle().toStdString(), "Varkona 2.3");
  EXPECT_EQ(Form1->size(), QSize(485, 659));
  EXPECT_TRUE(Form1->NahledKlaves());

  struct Ovladac {
    const char* nazev;
    QWidget* widget;
    std::string text;
    bool povolen;
  };
  const std::vector<Ovladac> ovladace{
      {"Label3", Form1->Label3, Form1->Label3->Text(), true},
      {"Label1", Form1->Label1, Form1->Label1->Text(), false},
      {"ComboBox1", Form1->ComboBox1, Form1->ComboBox1->Text(), false},
      {"Label4", Form1->Label4, Form1->Label4->Text(), true},
      {"Label2", Form1->Label2, Form1->Label2->Text(), true},
      {"ComboBox2", Form1->ComboBox2, Form1->ComboBox2->Text(), true},
      {"RadioGroup1", Form1->RadioGroup1, Form1->RadioGroup1->title().toStdString(), true},
      {"RadioGroup3", Form1->RadioGroup3, Form1->RadioGroup3->title().toStdString(), true},
      {"RadioGroup2", Form1->RadioGroup2, Form1->RadioGroup2->title().toStdString(), true},
      {"RadioGroup4", Form1->RadioGroup4, Form1->RadioGroup4->title().toStdString(), true},
      {"RadioGroup5", Form1->RadioGroup5, Form1->RadioGroup5->title().toStdString(), false},
      {"CheckBox3", Form1->CheckBox3, Form1->CheckBox3->text().toStdString(), false},
      {"Label6", Form1->Label6, Form1->Label6->Text(), true},
      {"Button1", Form1->Button1, Form1->Button1->text().toStdString(), true},
      {"Button2", Form1->Button2, Form1->Button2->text().toStdString(), false},
      {"Button7", Form1->Button7, Form1->Button7->text().toStdString(), false},
      {"Button4", Form1->Button4, Form1->Button4->text().toStdString(), false},
      {"CheckBox1", Form1->CheckBox1, Form1->CheckBox1->text().toStdString(), true},
      {"CheckBox2", Form1->CheckBox2, Form1->CheckBox2->text().toStdString(), false},
      {"Label5", Form1->Label5, Form1->Label5->Text(), true},
      {"Button8", Form1->Button8, Form1->Button8->text().toStdString(), true},
      {"Button3", Form1->Button3, Form1->Button3->text().toStdString(), true},
      {"Button5", Form1->Button5, Form1->Button5->text().toStdString(), true},
      {"Button6", Form1->Button6, Form1->Button6->text().toStdString(), true},
  };
  const std::vector<std::string> texty{
      "Vstupní parametry ", "Počátek soustavy geodetických souřadnic:", "Greenwich", "Výstupní parametry",
      "Počátek soustavy geodetických souřadnic:", "Greenwich", "Souřadnicový systém", "Formát souřadnic",
      "Souřadnicový systém", "Formát souřadnic", "Metoda transformace", "Použít dotransformaci",
      "Dávkový převod" + std::string(91, ' '), "Načíst [F1]", "Převést [F2]", "Zobrazit [F3]", "Uložit [F4]",
      "Načítat číslo bodu", "Ukládat číslo bodu", "Jednorázový převod", "Spustit [F5]", "Nastavení [F6]",
      "Přesnost [F7]", "Ukončit [Esc]"};
  ASSERT_EQ(ovladace.size(), texty.size());
  for (size_t i = 0; i < ovladace.size(); ++i) {
    EXPECT_EQ(ovladace[i].text, texty[i]) << ovladace[i].nazev;
    EXPECT_EQ(ovladace[i].widget->isEnabled(), ovladace[i].povolen) << ovladace[i].nazev;
  }

  EXPECT_FALSE(Form1->CheckBox3->isVisible());
  EXPECT_TRUE(Form1->CheckBox3->Zaskrtnuto());
  EXPECT_TRUE(Form1->CheckBox1->Zaskrtnuto());
  EXPECT_FALSE(Form1->CheckBox2->Zaskrtnuto());
  EXPECT_TRUE(Form1->Label3->font().bold());
  EXPECT_EQ(Form1->Label3->font().pixelSize(), 12);
  EXPECT_TRUE(Form1->Label6->font().underline());

  const std::vector<std::string> systemy{"WGS84", "Besselův elipsoid", "S-JTSK"};
  const std::vector<std::string> formaty{"Pravoúhlé XYZ [m]", "Geodetické BL [°], elipsoidická výška H [m]",
                                         "Rovinné XY [m], elipsoidická výška H [m]"};
  const std::vector<std::string> metody{
      "Nastavený globální tranformační klíč",
      "Nastavený globální tranformační klíč / Jungova dotransformace [ETRS89 / ETRF89]",
      "Nová realizace systému ETRS89 / ETRF2000 (platné k 1.7.2012)"};
  struct Skupina {
    SkupinaVoleb* skupina;
    const std::vector<std::string>* polozky;
    int index;
    std::vector<bool> povoleno;
  };
  for (const Skupina& s : {Skupina{Form1->RadioGroup1, &systemy, 0, {true, true, true}},
                           Skupina{Form1->RadioGroup3, &formaty, 0, {true, true, false}},
                           Skupina{Form1->RadioGroup2, &systemy, 0, {true, true, true}},
                           Skupina{Form1->RadioGroup4, &formaty, 1, {true, true, false}},
                           Skupina{Form1->RadioGroup5, &metody, 0, {true, true, true}}}) {
    const std::string nazev = s.skupina->title().toStdString();
    EXPECT_EQ(s.skupina->Index(), s.index) << nazev;
    ASSERT_EQ(s.skupina->PocetPolozek(), 3) << nazev;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s.skupina->TextPolozky(i), (*s.polozky)[i]) << nazev;
      EXPECT_EQ(s.skupina->PolozkaPovolena(i), s.povoleno[i]) << nazev << " item " << i;
    }
  }
  for (RozbalovaciSeznam* poledniky : {Form1->ComboBox1, Form1->ComboBox2}) {
    EXPECT_TRUE(poledniky->isEditable());
    EXPECT_EQ(poledniky->Index(), 0);
    ASSERT_EQ(poledniky->PocetPolozek(), 2);
    EXPECT_EQ(poledniky->TextPolozky(1), "Ferro");
  }

  EXPECT_EQ(Form1->OpenDialog1.Titulek(), "Načíst soubor souřadnic");
  EXPECT_EQ(Form1->OpenDialog1.Filtr().popis, "Textový soubor (*.txt)");
  EXPECT_EQ(Form1->OpenDialog1.Filtr().vzor, "*.txt");
  EXPECT_EQ(Form1->SaveDialog1.Titulek(), "Uložit soubor souřadnic jako");
  EXPECT_EQ(Form1->SaveDialog1.Filtr().popis, "Textový soubor (.txt)");
  EXPECT_EQ(Form1->SaveDialog1.Filtr().vzor, "*.txt");

  EXPECT_FALSE(nacteno);
  EXPECT_FALSE(prevedeno);
  EXPECT_EQ(seznam_vstup, nullptr);
  EXPECT_EQ(seznam_vystup, nullptr);
  EXPECT_EQ(parametry, testy::Puvodni());
  EXPECT_EQ(presnost_vystupu, testy::PuvodniPresnost());
  EXPECT_EQ(nastaveni, TNastaveni{});
  EXPECT_TRUE(platforma->zpravy.empty());
}

// Sequences of choices in the settings controls, each from the start state,
// with the controls and the settings record they leave.
struct Volba {
  char ovladac;  // S/F: input system/form, s/f: output, M: method, P/p: meridian item, T/t: typed meridian
  int index;
  const char* text = "";
};

struct Interlock {
  const char* nazev;
  std::vector<Volba> volby;
  int format_vstup, format_vystup;       // chosen items of the form groups
  const char* polozky_vstup;             // enabled items of the input form group, "110": 0 and 1
  const char* polozky_vystup;
  bool poledniky_vstup, poledniky_vystup;  // meridian label and list enabled
  bool metoda;                            // method group (and the hidden box) enabled
  bool bpv;                               // plane items read the BpV text
  TNastaveni zaznam;                      // what CtiNastaveni reads
  const char* text_vstup = "Greenwich";  // the meridian lists' texts
  const char* text_vystup = "Greenwich";
};

void PrintTo(const Interlock& p, std::ostream* os) { *os << p.nazev; }

std::string Povolene(SkupinaVoleb* skupina) {
  std::string maska;
  for (int i = 0; i < skupina->PocetPolozek(); ++i) maska += skupina->PolozkaPovolena(i) ? '1' : '0';
  return maska;
}

class Interlocky : public Program, public ::testing::WithParamInterface<Interlock> {};

TEST_P(Interlocky, LeaveTheControlsAndTheRecordAsExpected) {
  const Interlock& p = GetParam();
  for (const Volba& v : p.volby) {
    switch (v.ovladac) {
      case 'S': Form1->RadioGroup1->NastavIndex(v.index); break;
      case 'F': Form1->RadioGroup3->NastavIndex(v.index); break;
      case 's': Form1->RadioGroup2->NastavIndex(v.index); break;
      case 'f': Form1->RadioGroup4->NastavIndex(v.index); break;
      case 'M': Form1->RadioGroup5->NastavIndex(v.index); break;
      case 'P': Form1->ComboBox1->NastavIndex(v.index); break;
      case 'p': Form1->ComboBox2->NastavIndex(v.index); break;
      case 'T': Form1->ComboBox1->NastavText(v.text); break;
      case 't': Form1->ComboBox2->NastavText(v.text); break;
      default: FAIL() << v.ovladac;
    }
  }
  EXPECT_EQ(Form1->RadioGroup3->Index(), p.format_vstup);
  EXPECT_EQ(Form1->RadioGroup4->Index(), p.format_vystup);
  EXPECT_EQ(Povolene(Form1->RadioGroup3), p.polozky_vstup);
  EXPECT_EQ(Povolene(Form1->RadioGroup4), p.polozky_vystup);
  EXPECT_EQ(Form1->Label1->isEnabled(), p.poledniky_vstup);
  EXPECT_EQ(Form1->ComboBox1->isEnabled(), p.poledniky_vstup);
  EXPECT_EQ(Form1->Label2->isEnabled(), p.poledniky_vystup);
  EXPECT_EQ(Form1->ComboBox2->isEnabled(), p.poledniky_vystup);
  EXPECT_EQ(Form1->RadioGroup5->isEnabled(), p.metoda);
  EXPECT_EQ(Form1->CheckBox3->isEnabled(), p.metoda);
  const std::string rovinna = p.bpv ? "Rovinné XY [m], BpV výška H [m]" : "Rovinné XY [m], elipsoidická výška H [m]";
  EXPECT_EQ(Form1->RadioGroup3->TextPolozky(2), rovinna);
  EXPECT_EQ(Form1->RadioGroup4->TextPolozky(2), rovinna);
  EXPECT_EQ(Form1->ComboBox1->Text(), p.text_vstup);
  EXPECT_EQ(Form1->ComboBox2->Text(), p.text_vystup);
  Form1->CtiNastaveni();
  EXPECT_EQ(nastaveni, p.zaznam);
}

// TNastaveni: system_vstup, system_vystup, format_vstup, format_vystup,
// polednik_vstup, polednik_vystup, dotransformace, metoda.
INSTANTIATE_TEST_SUITE_P(
    Volby, Interlocky,
    ::testing::Values(
        Interlock{"start", {}, 0, 1, "110", "110", false, true, false, false, {1, 1, 1, 2, 0, 0, false, 0}},
        Interlock{"input S-JTSK takes the plane form",
                  {{'S', 2}}, 2, 1, "001", "110", false, true, true, false, {3, 1, 3, 2, 0, 0, true, 0}},
        Interlock{"back to WGS84 restores XYZ",
                  {{'S', 2}, {'S', 0}}, 0, 1, "110", "110", false, true, false, false, {1, 1, 1, 2, 0, 0, false, 0}},
        Interlock{"back to WGS84 restores BLH and its meridian",
                  {{'F', 1}, {'S', 2}, {'S', 0}}, 1, 1, "110", "110", true, true, false, false,
                  {1, 1, 2, 2, 0, 0, false, 0}},
        Interlock{"WGS84 to Bessel with BLH keeps the meridian controls",
                  {{'F', 1}, {'P', 1}, {'S', 1}}, 1, 1, "110", "110", true, true, false, false,
                  {2, 1, 2, 2, 1, 0, false, 0}, "Ferro"},
        Interlock{"output S-JTSK enables the method",
                  {{'s', 2}}, 0, 2, "110", "001", false, false, true, false, {1, 3, 1, 3, 0, 0, true, 0}},
        Interlock{"Jung's method gives BpV texts",
                  {{'s', 2}, {'M', 1}}, 0, 2, "110", "001", false, false, true, true, {1, 3, 1, 3, 0, 0, true, 1}},
        Interlock{"Bessel disables the method and keeps its item",
                  {{'s', 2}, {'M', 2}, {'S', 1}}, 0, 2, "110", "001", false, false, false, false,
                  {2, 3, 1, 3, 0, 0, false, 0}},
        Interlock{"WGS84 again enables the same item",
                  {{'s', 2}, {'M', 2}, {'S', 1}, {'S', 0}}, 0, 2, "110", "001", false, false, true, true,
                  {1, 3, 1, 3, 0, 0, true, 2}},
        Interlock{"a method on a BLH side resets its meridian to Greenwich",
                  {{'F', 1}, {'P', 1}, {'s', 2}, {'M', 1}}, 1, 2, "110", "001", false, false, true, true,
                  {1, 3, 2, 3, 0, 0, true, 1}},
        Interlock{"the global key enables the meridian again",
                  {{'F', 1}, {'s', 2}, {'M', 1}, {'M', 0}}, 1, 2, "110", "001", true, false, true, false,
                  {1, 3, 2, 3, 0, 0, true, 0}},
        Interlock{"output back to WGS84 under method 1 keeps its meridian disabled",
                  {{'s', 2}, {'M', 1}, {'s', 0}}, 0, 1, "110", "110", false, false, false, false,
                  {1, 1, 1, 2, 0, 0, false, 0}},
        Interlock{"Ferro survives, disabled, when the form returns to BLH under method 1",
                  {{'F', 1}, {'P', 1}, {'F', 0}, {'s', 2}, {'M', 1}, {'F', 1}}, 1, 2, "110", "001", false, false,
                  true, true, {1, 3, 2, 3, 1, 0, true, 1}, "Ferro"},
        Interlock{"both sides S-JTSK",
                  {{'S', 2}, {'s', 2}}, 2, 2, "001", "001", false, false, false, false,
                  {3, 3, 3, 3, 0, 0, false, 0}},
        Interlock{"typed text that is no item reads as -1",
                  {{'t', 0, "Paříž"}}, 0, 1, "110", "110", false, true, false, false,
                  {1, 1, 1, 2, 0, -1, false, 0}, "Greenwich", "Paříž"},
        Interlock{"typed text of an item reads as that item",
                  {{'t', 0, "Ferro"}}, 0, 1, "110", "110", false, true, false, false,
                  {1, 1, 1, 2, 0, 1, false, 0}, "Greenwich", "Ferro"}),
    [](const ::testing::TestParamInfo<Interlock>& info) { return "pripad" + std::to_string(info.index); });

TEST(TotozneNastaveni, ComparesSystemsFormsAndTheMeridiansOfBLH) {
  struct Pripad {
    TNastaveni n;
    bool totozne;
  };
  const std::vector<Pripad> pripady{
      {{1, 1, 1, 1, 0, 0, false, 0}, true},    // WGS84 XYZ both sides
      {{1, 1, 1, 1, 0, 1, false, 0}, true},    // meridians do not count outside BLH
      {{2, 2, 2, 2, 1, 1, false, 0}, true},    // Bessel BLH, same meridian
      {{1, 1, 2, 2, 0, 1, false, 0}, false},   // WGS84 BLH Greenwich to Ferro
      {{1, 1, 2, 2, -1, 0, false, 0}, false},  // -1 differs from 0
      {{1, 1, 2, 2, -1, -1, false, 0}, true},
      {{3, 3, 3, 3, 0, 1, false, 0}, true},    // S-JTSK to S-JTSK
      {{1, 2, 1, 1, 0, 0, false, 0}, false},
      {{1, 1, 1, 2, 0, 0, false, 0}, false},
  };
  PouzitaPlatforma platforma;
  Aplikace aplikace;
  aplikace.VytvorFormular(Form1);
  for (const Pripad& p : pripady) {
    nastaveni = p.n;
    EXPECT_EQ(Form1->TotozneNastaveni(), p.totozne)
        << p.n.system_vstup << p.n.system_vystup << p.n.format_vstup << p.n.format_vystup << p.n.polednik_vstup
        << p.n.polednik_vystup;
  }
  nastaveni = {};
}

TEST_F(Hlavni, AMouseClickOnARadioButtonRunsTheInterlocks) {
  QRadioButton* jtsk = Form1->RadioGroup2->Polozka(2);
  QTest::mouseClick(jtsk, Qt::LeftButton, {}, QPoint(5, jtsk->height() / 2));
  EXPECT_EQ(Form1->RadioGroup4->Index(), 2);
  EXPECT_TRUE(Form1->RadioGroup5->isEnabled());
  QRadioButton* jung = Form1->RadioGroup5->Polozka(1);
  QTest::mouseClick(jung, Qt::LeftButton, {}, QPoint(5, jung->height() / 2));
  EXPECT_EQ(Form1->RadioGroup3->TextPolozky(2), "Rovinné XY [m], BpV výška H [m]");
}

TEST_F(Hlavni, ShiftF2OnTheFocusedControlRunsConvertWhichOnlyReadsTheSettings) {
  Form1->RadioGroup2->NastavIndex(1);
  Form1->ComboBox2->setFocus();
  QTest::keyClick(Form1->ComboBox2, Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(nastaveni, (TNastaveni{1, 2, 1, 2, 0, 0, false, 0}));
  EXPECT_FALSE(nacteno);
  EXPECT_TRUE(platforma->zpravy.empty());
}

TEST_F(Hlavni, F3AndF4WithoutResultsShowNothingAndEscEndsTheProgram) {
  Form1->Button1->setFocus();
  for (Qt::Key klic : {Qt::Key_F3, Qt::Key_F4}) QTest::keyClick(Form1->Button1, klic, Qt::AltModifier);
  EXPECT_TRUE(platforma->dialogy.empty());
  EXPECT_TRUE(platforma->modalni.empty());
  EXPECT_FALSE(aplikace().Ukoncena());
  QTest::keyClick(Form1->Button1, Qt::Key_Escape);
  EXPECT_TRUE(aplikace().Ukoncena());
}

// Keys held down through the real windows, each dialog in its own modal
// loop (QtPlatforma), on an X11 display: the press that opened a window does
// nothing in it, whether its repeats carry Qt's repeat flag or not, until
// the key is released; a new press then acts, however soon.
class DrzeneKlavesy : public Program {
 protected:
  void SetUp() override {
    Program::SetUp();
    skriptovana_ = NastavPlatformu(nullptr);
    QApplication::setActiveWindow(Form1);
    // Whatever goes wrong, no test waits long on a window: the steps of a
    // test close its windows within milliseconds.
    QObject::connect(&pojistka_, &QTimer::timeout, [] {
      if (!QApplication::activeModalWidget()) return;
      ADD_FAILURE() << "a window was left open";
      for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) QApplication::activeModalWidget()->close();
    });
    pojistka_.start(2000);
  }
  void TearDown() override {
    NastavPlatformu(std::move(skriptovana_));
    Program::TearDown();
  }

  // Runs `krok` from within the modal loop of the first window that `je`
  // takes, once it is shown; fails when none is shown within two seconds.
  static void VModalnim(std::function<bool(QWidget*)> je, std::function<void(QWidget*)> krok, std::string popis) {
    auto pokusu = std::make_shared<int>(0);
    auto zkus = std::make_shared<std::function<void()>>();
    // The step holds itself for its next try; its last try lets go.
    *zkus = [=] {
      QWidget* okno = QApplication::activeModalWidget();
      if (okno != nullptr && okno->isVisible() && je(okno)) {
        *zkus = nullptr;
        krok(okno);
      } else if (++*pokusu < 200) {
        QTimer::singleShot(10, *zkus);
      } else {
        *zkus = nullptr;
        ADD_FAILURE() << popis << " was not shown modally";
      }
    };
    QTimer::singleShot(0, *zkus);
  }
  static void VOkne(QWidget* okno, std::function<void()> krok) {
    VModalnim([okno](QWidget* w) { return w == okno; }, [krok](QWidget*) { krok(); },
              okno->windowTitle().toStdString());
  }
  // Within Qt's own window of class T.
  template <class T>
  static void VOkne(std::function<void(T*)> krok) {
    VModalnim([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
              [krok](QWidget* w) { krok(qobject_cast<T*>(w)); }, T::staticMetaObject.className());
  }

  // Picks the file in Qt's file dialog by typing its whole name and
  // pressing Enter, which closes the dialog on the press.
  void Vyber(QFileDialog* dialog, const std::string& soubor) {
    auto* nazev = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nazev, nullptr);
    nazev->setFocus();
    nazev->setText(QString::fromStdString(soubor));
    x.Stiskni(dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
  }

  // Loads the file and converts it through the scripted file dialog.
  void NactiAPreved(const std::string& bajty) {
    auto qt = NastavPlatformu(std::move(skriptovana_));
    platforma->soubory = {Soubor("body.txt", bajty)};
    Form1->Button1Click();
    Form1->Button2Click();
    skriptovana_ = NastavPlatformu(std::move(qt));
  }

  // The window was shown how many times from now on.
  static std::shared_ptr<int> PocitejZobrazeni(Formular* okno) {
    auto pocet = std::make_shared<int>(0);
    okno->PriZobrazeni = [pocet, puvodni = okno->PriZobrazeni] {
      ++*pocet;
      puvodni();
    };
    return pocet;
  }

  XKlavesnice x;

 private:
  QTimer pojistka_;
  std::unique_ptr<Platforma> skriptovana_;
};

TEST_F(DrzeneKlavesy, EnterHeldOnSettingsOpensTheDialogAndPressesNothingInIt) {
  Form1->Button3->setFocus();  // "Nastavení [F6]"
  const TParametry puvodni = parametry;
  const auto zobrazeni = PocitejZobrazeni(Form2);
  VOkne(Form2, [&] {
    ASSERT_EQ(Form2->focusWidget(), Form2->Button1);  // "Nastavit [F4]"
    Form2->Pole()[18]->NastavText("18");              // the Ferro meridian
    x.Drz(Form2, Qt::Key_Return);
    EXPECT_TRUE(Form2->isVisible()) << "a repeat pressed \"Nastavit [F4]\"";
    EXPECT_EQ(parametry, puvodni);
    x.Uvolni(Form2, Qt::Key_Return);
    x.Stiskni(Form2, Qt::Key_Return);
    EXPECT_FALSE(Form2->isVisible());
  });
  x.Stiskni(Form1, Qt::Key_Return);  // returns once the dialog closed
  x.Uvolni(Form1, Qt::Key_Return);
  EXPECT_EQ(*zobrazeni, 1);
  EXPECT_EQ(parametry.ferro, 18.0L);
  EXPECT_EQ(Form1->focusWidget(), Form1->Button3);
}

TEST_F(DrzeneKlavesy, EscHeldClosesTheDialogOnceAndTheProgramGoesOn) {
  Form1->Button1->setFocus();
  const auto zobrazeni = PocitejZobrazeni(Form5);
  VOkne(Form5, [&] {
    x.Uvolni(Form5, Qt::Key_F5);
    x.Stiskni(Form5, Qt::Key_Escape);  // "Ukončit [Esc]"
    EXPECT_FALSE(Form5->isVisible());
  });
  x.Stiskni(Form1, Qt::Key_F5);  // "Spustit [F5]"
  ASSERT_EQ(*zobrazeni, 1);
  x.Drz(Form1, Qt::Key_Escape);
  EXPECT_FALSE(aplikace().Ukoncena()) << "the Esc that closed the dialog ended the program";
  x.Uvolni(Form1, Qt::Key_Escape);
  x.Stiskni(Form1, Qt::Key_Escape);
  x.Uvolni(Form1, Qt::Key_Escape);
  EXPECT_TRUE(aplikace().Ukoncena());
}

// F5 held opens the single-point dialog once, however long it is held; F1
// held there opens the precision dialog, whose F1 is "Původní [F1]" and
// would put back the default decimals.
TEST_F(DrzeneKlavesy, AFunctionKeyHeldActsOnceAlsoInTheWindowItOpened) {
  Form1->Button1->setFocus();
  const auto jeden_bod = PocitejZobrazeni(Form5);
  const auto presnost = PocitejZobrazeni(Form3);
  int zvoleno = -1;
  VOkne(Form5, [&] {
    x.Drz(Form5, Qt::Key_F5);
    VOkne(Form3, [&] {
      RozbalovaciSeznam* seznam = Form3->ComboBox1;
      zvoleno = (seznam->Index() + 1) % seznam->PocetPolozek();
      seznam->NastavIndex(zvoleno);
      x.Drz(Form3, Qt::Key_F1);
      EXPECT_EQ(seznam->Index(), zvoleno) << "a repeat pressed \"Původní [F1]\"";
      x.Uvolni(Form3, Qt::Key_F1);
      x.Stiskni(Form3, Qt::Key_F1);
      x.Uvolni(Form3, Qt::Key_F1);
      EXPECT_NE(seznam->Index(), zvoleno);
      Form3->Zavri();
    });
    x.Stiskni(Form5, Qt::Key_F1);  // "Přesnost [F1]"
    EXPECT_EQ(*presnost, 1);
    Form5->Zavri();
  });
  x.Stiskni(Form1, Qt::Key_F5);
  ASSERT_EQ(*jeden_bod, 1);
  x.Drz(Form1, Qt::Key_F5);
  EXPECT_EQ(*jeden_bod, 1) << "F5 held opened the dialog again";
  x.Uvolni(Form1, Qt::Key_F5);
  VOkne(Form5, [] { Form5->Zavri(); });
  x.Stiskni(Form1, Qt::Key_F5);
  x.Uvolni(Form1, Qt::Key_F5);
  EXPECT_EQ(*jeden_bod, 2);
  EXPECT_NE(zvoleno, -1);
}

// A quick second press acts, also where Qt never delivered the release of
// the first: the release of a key that closed a window goes to that window,
// gone by then, and that of a key that opened a modal window often goes to
// the window it blocks. The display still reports them.
TEST_F(DrzeneKlavesy, AQuickEnterAfterTheOpenDialogConverts) {
  const std::string soubor = Soubor("body.txt", "1 4000000 1000000 4800000\r\n");
  Form1->Button1->setFocus();  // "Načíst [F1]"
  VOkne<QFileDialog>([&](QFileDialog* dialog) {
    x.Uvolni(dialog, Qt::Key_F1);
    Vyber(dialog, soubor);
  });
  x.Stiskni(Form1, Qt::Key_F1);  // returns once the file is loaded
  x.UvolniMimo(nullptr, Qt::Key_Return);
  ASSERT_TRUE(nacteno);
  ASSERT_EQ(Form1->focusWidget(), Form1->Button2);  // "Převést [F2]"
  x.Stiskni(Form1, Qt::Key_Return, 400);
  EXPECT_TRUE(prevedeno) << "the second Enter was swallowed";
}

TEST_F(DrzeneKlavesy, AQuickEnterClosesTheMessageOfARefusedFile) {
  const std::string soubor = Soubor("spatny.txt", "1 a b c\r\n");
  Form1->Button1->setFocus();
  bool zavrena = false;
  VOkne<QFileDialog>([&](QFileDialog* dialog) {
    x.Uvolni(dialog, Qt::Key_F1);
    VOkne<QMessageBox>([&](QMessageBox* zprava) {
      x.UvolniMimo(Form1, Qt::Key_Return);
      x.Stiskni(zprava, Qt::Key_Return, 300);
      zavrena = !zprava->isVisible();
      if (!zavrena) zprava->close();
    });
    Vyber(dialog, soubor);
  });
  x.Stiskni(Form1, Qt::Key_F1);
  EXPECT_FALSE(nacteno);
  EXPECT_TRUE(zavrena) << "the Enter on the message was swallowed";
}

TEST_F(DrzeneKlavesy, AQuickEnterAfterTheSaveDialogOpensTheNextFile) {
  NactiAPreved("1 4000000 1000000 4800000\r\n");
  ASSERT_TRUE(prevedeno);
  Form1->Button4->setFocus();  // "Uložit [F4]"
  VOkne<QFileDialog>([&](QFileDialog* dialog) {
    x.Uvolni(dialog, Qt::Key_F4);
    Vyber(dialog, Cesta("vysledek.txt"));
  });
  x.Stiskni(Form1, Qt::Key_F4);
  x.UvolniMimo(nullptr, Qt::Key_Return);
  ASSERT_FALSE(Obsah(Cesta("vysledek.txt")).empty());
  ASSERT_EQ(Form1->focusWidget(), Form1->Button1);  // "Načíst [F1]"
  bool otevren = false;
  VOkne<QFileDialog>([&](QFileDialog* dialog) {
    otevren = dialog->acceptMode() == QFileDialog::AcceptOpen;
    dialog->reject();
  });
  x.Stiskni(Form1, Qt::Key_Return, 400);
  EXPECT_TRUE(otevren) << "the Enter after the save was swallowed";
}

TEST_F(DrzeneKlavesy, AQuickEscAfterTheEscThatClosedADialogEndsTheProgram) {
  VOkne(Form5, [&] {
    x.Uvolni(Form5, Qt::Key_F5);
    x.Stiskni(Form5, Qt::Key_Escape);
  });
  x.Stiskni(Form1, Qt::Key_F5);
  x.UvolniMimo(nullptr, Qt::Key_Escape);
  EXPECT_FALSE(aplikace().Ukoncena());
  x.Stiskni(Form1, Qt::Key_Escape, 300);
  EXPECT_TRUE(aplikace().Ukoncena()) << "the second Esc was swallowed";
}

// The table opens slower than a hand taps F3, so the release goes to the
// main window, which the table blocks; a second tap there is "Kopírovat
// vše [F3]" and must copy, or the clipboard keeps another job's points.
TEST_F(DrzeneKlavesy, AQuickSecondF3CopiesTheTableItOpened) {
  NactiAPreved("1 4000000 1000000 4800000\r\n2 4000001 1000001 4800001\r\n");
  ASSERT_TRUE(prevedeno);
  Form1->Button7->setFocus();
  AktualniPlatforma().NastavSchranku("předchozí");
  std::string klavesou, tlacitkem;
  VOkne(Form4, [&] {
    x.UvolniMimo(Form1, Qt::Key_F3);
    x.Stiskni(Form4, Qt::Key_F3, 500);
    klavesou = AktualniPlatforma().Schranka();
    x.Uvolni(Form4, Qt::Key_F3);
    Form4->Button1Click();  // "Kopírovat vše [F3]"
    tlacitkem = AktualniPlatforma().Schranka();
    Form4->Zavri();
  });
  x.Stiskni(Form1, Qt::Key_F3);  // "Zobrazit [F3]"
  EXPECT_NE(tlacitkem, "předchozí");
  EXPECT_EQ(klavesou, tlacitkem) << "the second F3 did not copy";
}

// A second F3 typed ahead of the table: the table is still being built, so
// the display gives the key to the main window, and Qt drops it there as
// the table blocks that window, whether the program read the key from the
// display before the table showed or after. It acts in the table, where F3
// is "Kopírovat vše [F3]", and copies what the table shows.
class KlavesyPredTabulkou : public DrzeneKlavesy, public ::testing::WithParamInterface<bool> {};

TEST_P(KlavesyPredTabulkou, ASecondF3CopiesTheTableItOpened) {
  const bool pred_otevrenim = GetParam();
  NactiAPreved("1 4000000 1000000 4800000\r\n2 4000001 1000001 4800001\r\n");
  ASSERT_TRUE(prevedeno);
  Form1->Button7->setFocus();  // "Zobrazit [F3]"
  AktualniPlatforma().NastavSchranku("předchozí");
  std::string klavesou, tlacitkem;
  const quint32 prvni = x.Nahlas(Form1, QEvent::KeyPress, Qt::Key_F3, 300);
  x.Nahlas(Form1, QEvent::KeyRelease, Qt::Key_F3, 60);
  if (pred_otevrenim) x.Nahlas(Form1, QEvent::KeyPress, Qt::Key_F3, 40);
  VOkne(Form4, [&] {
    if (!pred_otevrenim) x.StiskniMimo(Form1, Qt::Key_F3, 40);
    x.UvolniMimo(Form1, Qt::Key_F3, 60);
    klavesou = AktualniPlatforma().Schranka();
    Form4->Button1Click();  // "Kopírovat vše [F3]"
    tlacitkem = AktualniPlatforma().Schranka();
    Form4->Zavri();
  });
  x.Doruc(Form1, QEvent::KeyPress, Qt::Key_F3, prvni);  // returns once the table closed
  EXPECT_NE(tlacitkem, "předchozí");
  EXPECT_EQ(klavesou, tlacitkem) << "the second F3 did not copy";
}

INSTANTIATE_TEST_SUITE_P(Pripady, KlavesyPredTabulkou, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ReadBeforeItShowed" : "ReadAfterItShowed"; });

// A click on the main window while a dialog blocks it: the desktop
// activates the main window, which takes no key while the dialog is up; the
// dialog takes the activation over, so the next key, which goes to the
// active window, acts in the dialog. Each dialog belongs to the main window.
struct DialogNadHlavnim {
  const char* popis;
  Formular* (*dialog)();
  void (*otevri)();
  Qt::Key klavesa;  // closes the dialog
  bool s_vysledky;  // it needs converted points
};
void PrintTo(const DialogNadHlavnim& d, std::ostream* os) { *os << d.popis; }

class KlikNaBlokovaneOkno : public DrzeneKlavesy, public ::testing::WithParamInterface<DialogNadHlavnim> {};

TEST_P(KlikNaBlokovaneOkno, BringsTheDialogForwardAndTheNextKeyActsThere) {
  const DialogNadHlavnim& d = GetParam();
  if (d.s_vysledky) {
    NactiAPreved("1 4000000 1000000 4800000\r\n2 4000001 1000001 4800001\r\n");
    ASSERT_TRUE(prevedeno);
  }
  Formular* dialog = d.dialog();
  const QWindow* vlastnik = nullptr;
  bool aktivni = false;
  bool zavreno = false;
  VOkne(dialog, [&] {
    vlastnik = dialog->windowHandle()->transientParent();
    Form1->windowHandle()->requestActivate();  // as the desktop does for a click
    aktivni = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, 500);
    QTest::keyClick(QGuiApplication::focusWindow(), d.klavesa);
    zavreno = !dialog->isVisible();
    if (!zavreno) dialog->Zavri();
  });
  d.otevri();  // returns once the dialog closed
  EXPECT_EQ(vlastnik, Form1->windowHandle());
  EXPECT_TRUE(aktivni) << "the main window kept the activation";
  EXPECT_TRUE(zavreno) << "the key after the click did not reach the dialog";
  EXPECT_FALSE(aplikace().Ukoncena());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogy, KlikNaBlokovaneOkno,
    ::testing::Values(
        DialogNadHlavnim{"Settings", []() -> Formular* { return Form2; }, [] { Form1->Button3Click(); }, Qt::Key_F4,
                         false},  // "Nastavit [F4]"
        DialogNadHlavnim{"SinglePoint", []() -> Formular* { return Form5; }, [] { Form1->Button8Click(); },
                         Qt::Key_Escape, false},
        DialogNadHlavnim{"Table", []() -> Formular* { return Form4; }, [] { Form1->Button7Click(); }, Qt::Key_Escape,
                         true}),
    [](const auto& info) { return std::string(info.param.popis); });

TEST(NazevSTxt, ReplacesOrAppendsTheExtensionOfTheFileNameOnly) {
  struct Pripad {
    const char* vybrano;
    const char* ulozeno;
  };
  for (const Pripad& p : {Pripad{"/data/body.dat", "/data/body.txt"}, Pripad{"/data/body", "/data/body.txt"},
                          Pripad{"/data/body.txt", "/data/body.txt"}, Pripad{"/data.v2/body", "/data.v2/body.txt"},
                          Pripad{"/data/body.v1.csv", "/data/body.v1.txt"}, Pripad{"body.", "body.txt"},
                          Pripad{"body", "body.txt"}}) {
    EXPECT_EQ(NazevSTxt(p.vybrano), p.ulozeno) << p.vybrano;
  }
  EXPECT_EQ(BezSlozky("/data.v2/body"), "body");
  EXPECT_EQ(BezSlozky("body.txt"), "body.txt");
}

}  // namespace
