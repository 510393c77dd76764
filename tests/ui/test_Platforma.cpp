// The window layer: events of windows and controls, the key preview, the
// grid, the default error report and modal showing.
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Klavesy.h"
#include "SkriptovanaPlatforma.h"
#include "platform/Aplikace.h"
#include "platform/SledovaniKlaves.h"
#include "platform/Mrizka.h"
#include "platform/Ovladace.h"

namespace {

// A window with a few controls that records what it is told.
class ZkusebniOkno : public Formular {
 public:
  ZkusebniOkno() : Formular("Zkouška", 300, 200) {
    Edit1 = new Editace(this);
    Edit1->setGeometry(10, 10, 100, 20);
    Button1 = new Tlacitko(this, "Akce [F1]");
    Button1->setGeometry(10, 40, 100, 25);
    PriVytvoreni = [this] { udalosti.push_back("vytvoreni"); };
    PriZobrazeni = [this] { udalosti.push_back("zobrazeni"); };
    PriZavreni = [this] { udalosti.push_back("zavreni"); };
    PriKlavese = [this](int klic, Qt::KeyboardModifiers) { klavesy.push_back(klic); };
  }
  Editace* Edit1;
  Tlacitko* Button1;
  std::vector<std::string> udalosti;
  std::vector<int> klavesy;
};

// A main window shown and a dialog for it, each with its key preview on and
// the focus on its button.
struct HlavniADialog {
  HlavniADialog() {
    for (ZkusebniOkno* okno : {&hlavni, &dialog}) {
      okno->NastavNahledKlaves(true);
      okno->Button1->setFocus();
    }
    hlavni.Zobraz();
  }
  ZkusebniOkno hlavni;
  ZkusebniOkno dialog;
};

TEST(Aplikace, TheFirstWindowIsShownAtCreationAndClosingItEndsTheProgram) {
  ZkusebniOkno* Form1 = nullptr;
  ZkusebniOkno* Form2 = nullptr;
  {
    Aplikace aplikace;
    aplikace.NastavTitulek("Varkona");
    aplikace.VytvorFormular(Form1);
    aplikace.VytvorFormular(Form2);
    EXPECT_EQ(Form1->udalosti, (std::vector<std::string>{"vytvoreni", "zobrazeni"}));
    EXPECT_EQ(Form2->udalosti, (std::vector<std::string>{"vytvoreni"}));
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(aplikace.HlavniFormular(), Form1);

    Form2->Zobraz();
    Form2->Zavri();
    EXPECT_FALSE(aplikace.Ukoncena()) << "closing a dialog ends nothing";
    Form1->Zavri();
    EXPECT_TRUE(aplikace.Ukoncena());
    EXPECT_EQ(aplikace.Spust(), 0) << "an ended application runs no loop";
  }
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(Form2, nullptr);
}

TEST(Aplikace, AnErrorEscapingAHandlerIsReportedAndTheProgramGoesOn) {
  PouzitaPlatforma platforma;
  Aplikace aplikace;
  aplikace.NastavTitulek("Varkona");
  ZkusebniOkno* Form1 = nullptr;
  aplikace.VytvorFormular(Form1);
  int behu = 0;
  Form1->Button1->PriKliknuti = [&] {
    ++behu;
    throw std::runtime_error("Floating point division by zero");
  };
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);
  Form1->Button1->Klikni();
  EXPECT_EQ(behu, 2);
  EXPECT_EQ(platforma->zpravy, (std::vector<ZobrazenaZprava>{
                                   {"Floating point division by zero", "Varkona"},
                                   {"Floating point division by zero", "Varkona"}}));
}

// The user clicked into another program: no window of ours is active, and
// the report still opens over the main window, not as a window of its own
// that the desktop may put anywhere.
TEST(Aplikace, AnErrorReportOpensOverTheMainWindowAlsoWhenNoneIsActive) {
  PouzitaPlatforma platforma;
  Aplikace aplikace;
  ZkusebniOkno* Form1 = nullptr;
  aplikace.VytvorFormular(Form1);
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  Bezpecne([] { throw std::runtime_error("chyba"); });
  EXPECT_EQ(platforma->nad_zpravami, (std::vector<QWidget*>{Form1}));
}

TEST(Aplikace, AnErrorRaisedWhileAReportIsOpenIsNotReportedAgain) {
  PouzitaPlatforma platforma;
  Aplikace aplikace;
  aplikace.NastavTitulek("Varkona");
  // A repaint behind an open report that fails the same way again.
  platforma->pri_zprave = [](const ZobrazenaZprava&) { Bezpecne([] { throw std::runtime_error("znovu"); }); };
  Bezpecne([] { throw std::runtime_error("poprve"); });
  Bezpecne([] { throw std::runtime_error("potom"); });
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{{"poprve", "Varkona"}, {"potom", "Varkona"}}));
}

TEST(Tlacitko, ItsActionRunsByKlikniAlsoWhileDisabledButNotByAClick) {
  ZkusebniOkno okno;
  okno.Zobraz();
  int behu = 0;
  okno.Button1->PriKliknuti = [&] { ++behu; };
  okno.Button1->setEnabled(false);
  QTest::mouseClick(okno.Button1, Qt::LeftButton);
  EXPECT_EQ(behu, 0);
  okno.Button1->Klikni();
  EXPECT_EQ(behu, 1);
  okno.Button1->setEnabled(true);
  QTest::mouseClick(okno.Button1, Qt::LeftButton);
  EXPECT_EQ(behu, 2);
}

// Enter and the keypad's Enter press the focused button once per press;
// in a text field Enter presses nothing.
TEST(Tlacitko, EnterPressesTheFocusedButtonOncePerPress) {
  ZkusebniOkno okno;
  okno.NastavNahledKlaves(true);
  okno.Zobraz();
  int behu = 0;
  okno.Button1->PriKliknuti = [&] { ++behu; };
  okno.Button1->setFocus();
  QTest::keyClick(okno.Button1, Qt::Key_Return);
  EXPECT_EQ(behu, 1);
  QTest::keyClick(okno.Button1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(behu, 2);
  // Held down: the repeats of the key press nothing more, and the key
  // preview, which sees every Enter first, sees them neither.
  PosliKlavesu(okno.Button1, QEvent::KeyPress, Qt::Key_Return);
  for (int i = 0; i < 3; ++i) PosliKlavesu(okno.Button1, QEvent::KeyPress, Qt::Key_Return, true);
  PosliKlavesu(okno.Button1, QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(behu, 3);
  EXPECT_EQ(okno.klavesy, (std::vector<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Return}));
  QTest::keyClick(okno.Button1, Qt::Key_Space);
  EXPECT_EQ(behu, 4);
  okno.Edit1->setFocus();
  QTest::keyClick(okno.Edit1, Qt::Key_Return);
  QTest::keyClick(okno.Edit1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(behu, 4);
}

// A key held down acts once, however its repeats arrive: as presses alone,
// with Qt's repeat flag or without it, or as a release and a press at one
// time (X11's repeat when Qt read the release before its press came). Every
// press of a released key acts, also where Qt never delivered the release
// (a window that a modal one blocked, a window gone), also one released in
// another program's window (the keyboard tells so when the focus comes
// back), though Qt, which saw the key repeat but not its release, marks the
// next press a repeat, and one long after the last press of a key whose release nobody
// saw. Of two presses at one time the first acts, whenever Qt delivers
// them. A key another program sends has no time: each of its presses acts
// and the key's own presses keep their rules. The display's times wrap
// around. Without an X11 display Qt's repeat flag alone tells. The same for
// Enter on a focused button and for the keys of the key preview.
struct Krok {
  enum Zdroj {
    Oba,          // the display reports it, Qt delivers it at once
    Displej,      // only the display reports it (Qt drops it or delivers it later)
    Qt,           // Qt delivers what the display reported before
    Poslana,      // another program sends it: both, at time 0
    BezDispleje,  // a window system without an X11 display
    Fokus,        // a window of the program gets the focus; the key is up
    FokusDrzena,  // the same with the key down
  };
  Zdroj zdroj;
  QEvent::Type druh;
  quint32 cas;     // the display's time, ms
  bool opakovani;  // Qt's repeat flag
};
constexpr Krok S(quint32 cas, bool opakovani = false) { return {Krok::Oba, QEvent::KeyPress, cas, opakovani}; }
constexpr Krok U(quint32 cas) { return {Krok::Oba, QEvent::KeyRelease, cas, false}; }
constexpr Krok SJenDispleji(quint32 cas) { return {Krok::Displej, QEvent::KeyPress, cas, false}; }
constexpr Krok UJenDispleji(quint32 cas) { return {Krok::Displej, QEvent::KeyRelease, cas, false}; }
constexpr Krok SPozdeji(quint32 cas, bool opakovani = false) { return {Krok::Qt, QEvent::KeyPress, cas, opakovani}; }
constexpr Krok UPozdeji(quint32 cas) { return {Krok::Qt, QEvent::KeyRelease, cas, false}; }
constexpr Krok SPoslana(bool opakovani = false) { return {Krok::Poslana, QEvent::KeyPress, 0, opakovani}; }
constexpr Krok UPoslana() { return {Krok::Poslana, QEvent::KeyRelease, 0, false}; }
constexpr Krok SBezDispleje(bool opakovani = false) { return {Krok::BezDispleje, QEvent::KeyPress, 0, opakovani}; }
constexpr Krok UBezDispleje() { return {Krok::BezDispleje, QEvent::KeyRelease, 0, false}; }
constexpr Krok Fokus(quint32 cas, bool drzena = false) {
  return {drzena ? Krok::FokusDrzena : Krok::Fokus, QEvent::None, cas, false};
}

struct PripadDrzeni {
  const char* nazev;
  std::vector<Krok> kroky;  // each ends with the key released
  int akci;                 // presses that act
  quint32 zaklad = 0;       // the display's time of the case's time 0 (0: one of its own)
};

class DrzenaKlavesa : public ::testing::TestWithParam<std::tuple<PripadDrzeni, int>> {};

TEST_P(DrzenaKlavesa, ActsOncePerPressOfAReleasedKey) {
  const auto& [pripad, klic] = GetParam();
  ZkusebniOkno okno;
  okno.NastavNahledKlaves(true);
  okno.Zobraz();
  int behu = 0;
  okno.Button1->PriKliknuti = [&] { ++behu; };
  okno.Button1->setFocus();
  // Each case at times of its own, as the application follows the keys
  // from case to case.
  static quint32 dalsi = 0;
  dalsi += 1000000;
  const quint32 zaklad = pripad.zaklad != 0 ? pripad.zaklad : dalsi;
  for (const Krok& krok : pripad.kroky) {
    const quint32 cas = zaklad + krok.cas;
    switch (krok.zdroj) {
      case Krok::Oba: PosliKlavesuX(okno.Button1, krok.druh, klic, cas, krok.opakovani); break;
      case Krok::Displej: HlasDispleje(krok.druh, klic, cas, okno.Button1); break;
      case Krok::Qt: UdalostQt(okno.Button1, krok.druh, klic, cas, krok.opakovani); break;
      case Krok::Poslana:
        HlasDispleje(krok.druh, klic, 0, okno.Button1, true);
        UdalostQt(okno.Button1, krok.druh, klic, 0, krok.opakovani);
        break;
      case Krok::BezDispleje: PosliKlavesu(okno.Button1, krok.druh, klic, krok.opakovani); break;
      case Krok::Fokus: HlasFokusu(std::vector<int>{}); break;
      case Krok::FokusDrzena: HlasFokusu(std::vector<int>{klic}); break;
    }
  }
  DalsiKolo();
  if (klic == Qt::Key_Return || klic == Qt::Key_Enter) {
    EXPECT_EQ(behu, pripad.akci);
  } else {
    EXPECT_EQ(behu, 0);
    EXPECT_EQ(okno.klavesy, std::vector<int>(pripad.akci, klic));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, DrzenaKlavesa,
    ::testing::Combine(
        ::testing::Values(
            PripadDrzeni{"MarkedRepeats", {S(1000), S(1500, true), S(1530, true), U(1600), S(2000), U(2100)}, 2},
            PripadDrzeni{"UnmarkedRepeats", {S(1000), S(1500), S(1530), U(1600), S(2000), U(2100)}, 2},
            PripadDrzeni{"ReleasesAndPressesAtOneTime",
                         {S(1000), U(1500), S(1500), U(1530), S(1530), U(1600)}, 1},
            PripadDrzeni{"ReleasesAndPressesAFewMsApart",
                         {S(1000), U(1500), S(1502), U(1530), S(1540), U(1600), S(1900), U(2000)}, 2},
            PripadDrzeni{"QuickPresses", {S(1000), U(1060), S(1120), U(1180)}, 2},
            PripadDrzeni{"AQuickSecondPressWhoseReleaseQtDropped",
                         {S(1000), UJenDispleji(1100), S(1400), UJenDispleji(1500), S(1520), U(1600)}, 3},
            PripadDrzeni{"HeldWhileQtDropsTheRepeatsRelease",
                         {S(1000), UJenDispleji(1500), S(1500), S(1540), U(1600)}, 1},
            PripadDrzeni{"AReleaseNobodySaw", {S(1000), S(1800), S(3000), U(3100)}, 2},
            PripadDrzeni{"ReleasedInAnotherProgramsWindow", {S(1000), Fokus(1300), S(1400), U(1500)}, 2},
            PripadDrzeni{"HeldWhenTheFocusCameBack", {S(1000), Fokus(1300, true), S(1400), U(1500)}, 1},
            PripadDrzeni{"ReleasedInAnotherProgramsWindowAfterItRepeated",
                         {S(1000), U(1660), S(1660, true), U(1700), S(1700, true), Fokus(2000), S(2100, true),
                          U(2200)},
                         2},
            PripadDrzeni{"TwoPressesAtOneTimeDeliveredTogether",
                         {SJenDispleji(1000), UJenDispleji(1000), SJenDispleji(1000), UJenDispleji(1000),
                          SPozdeji(1000), UPozdeji(1000), SPozdeji(1000), UPozdeji(1000)},
                         1},
            PripadDrzeni{"SentByAnotherProgram", {SPoslana(), UPoslana(), SPoslana(), UPoslana()}, 2},
            PripadDrzeni{"SentByAnotherProgramWhileHeld",
                         {S(1000), S(1500), SPoslana(), UPoslana(), S(1530), U(1600), SPoslana(true), UPoslana()},
                         2},
            // Time 1256 is where the display's clock starts again at 0.
            PripadDrzeni{"AcrossTheWrapOfTheDisplaysClock",
                         {S(1000), U(1100), S(1300), S(1340), U(1400), S(1410), U(1500)}, 2, 0xFFFFFF00u - 1000},
            PripadDrzeni{"WithoutADisplay",
                         {SBezDispleje(), SBezDispleje(true), SBezDispleje(true), UBezDispleje(), SBezDispleje(),
                          UBezDispleje(), SBezDispleje(), SBezDispleje(), UBezDispleje()},
                         4}),
        ::testing::Values(int{Qt::Key_Return}, int{Qt::Key_Enter}, int{Qt::Key_F1}, int{Qt::Key_F12},
                          int{Qt::Key_Escape})),
    [](const auto& info) {
      const int klic = std::get<1>(info.param);
      const char* nazev = klic == Qt::Key_Return  ? "_Enter"
                          : klic == Qt::Key_Enter ? "_KeypadEnter"
                          : klic == Qt::Key_F1    ? "_F1"
                          : klic == Qt::Key_F12   ? "_F12"
                                                  : "_Esc";
      return std::string(std::get<0>(info.param).nazev) + nazev;
    });

// Without an X11 display nobody tells which keys are down: the focus coming
// back leaves the keys as they were.
TEST(DrzenaKlavesa, WithoutAnX11DisplayTheKeyboardTellsNothing) {
  const ZjisteniKlaves zjisteni = NastavZjisteniKlaves(nullptr);
  NastavZjisteniKlaves(zjisteni);
  ASSERT_TRUE(zjisteni);
  EXPECT_FALSE(zjisteni().has_value());
  ZkusebniOkno okno;
  okno.NastavNahledKlaves(true);
  okno.Zobraz();
  static quint32 cas = 0xF0000000u;
  PosliKlavesuX(&okno, QEvent::KeyPress, Qt::Key_F1, cas += 1000);
  HlasFokusu(std::nullopt);
  PosliKlavesuX(&okno, QEvent::KeyPress, Qt::Key_F1, cas += 400);
  PosliKlavesuX(&okno, QEvent::KeyRelease, Qt::Key_F1, cas += 100);
  EXPECT_EQ(okno.klavesy, std::vector<int>{Qt::Key_F1});
}

// Keys typed ahead of a modal window that a key (F2) opened: the display
// gives them to the main window, which Qt drops as the modal window blocks
// it. A press of a released key acts in the modal window instead, once,
// whether the display reported it before the modal window opened or after,
// also where Qt delivers it late after all; a key held acts once, and one
// held since before the modal window opened acts there not at all.
struct KrokPredem {
  enum Kdy {
    PredOtevrenim,       // reported before Qt delivers the F2, delivered by Qt never
    PredOtevrenimOba,    // reported and delivered to the main window before the F2 is reported
    VDialogu,            // reported while the modal window is open, for the main window
    PoZavreni,           // Qt's event of it to the main window, late, once the modal window closed
  };
  Kdy kdy;
  QEvent::Type druh;
  quint32 cas;  // the display's time, ms; the F2 is pressed at 1000
};
constexpr KrokPredem Predem(KrokPredem::Kdy kdy, QEvent::Type druh, quint32 cas) { return {kdy, druh, cas}; }

struct PripadPredem {
  const char* nazev;
  std::vector<KrokPredem> kroky;
  int v_dialogu;  // presses that act in the modal window
  int v_hlavnim;  // in the main window
};

class KlavesaPredem : public ::testing::TestWithParam<std::tuple<PripadPredem, int>> {};

TEST_P(KlavesaPredem, ActsOnceInTheModalWindow) {
  const auto& [pripad, klic] = GetParam();
  constexpr auto S = QEvent::KeyPress;
  HlavniADialog okna;
  ZkusebniOkno& hlavni = okna.hlavni;
  ZkusebniOkno& dialog = okna.dialog;
  int v_dialogu = 0;
  int v_hlavnim = 0;
  hlavni.Button1->PriKliknuti = [&] { ++v_hlavnim; };
  dialog.Button1->PriKliknuti = [&] { ++v_dialogu; };
  static quint32 dalsi = 0x80000000u;
  dalsi += 1000000;
  const quint32 zaklad = dalsi;
  auto kroky = [&](KrokPredem::Kdy kdy) {
    for (const KrokPredem& krok : pripad.kroky) {
      if (krok.kdy != kdy) continue;
      if (kdy != KrokPredem::PoZavreni) HlasDispleje(krok.druh, klic, zaklad + krok.cas, hlavni.Button1);
      if (kdy == KrokPredem::PredOtevrenimOba || kdy == KrokPredem::PoZavreni) {
        UdalostQt(hlavni.Button1, krok.druh, klic, zaklad + krok.cas);
      }
      DalsiKolo();
    }
  };
  hlavni.PriKlavese = [&](int k, Qt::KeyboardModifiers) {
    if (k != Qt::Key_F2) {
      hlavni.klavesy.push_back(k);
      return;
    }
    QTimer::singleShot(0, &dialog, [&] {
      kroky(KrokPredem::VDialogu);
      dialog.Zavri();
    });
    dialog.CekejModalne();
  };
  kroky(KrokPredem::PredOtevrenimOba);
  HlasDispleje(S, Qt::Key_F2, zaklad + 1000, hlavni.Button1);
  kroky(KrokPredem::PredOtevrenim);
  UdalostQt(hlavni.Button1, S, Qt::Key_F2, zaklad + 1000);  // returns once the modal window closed
  HlasDispleje(QEvent::KeyRelease, Qt::Key_F2, zaklad + 5000, hlavni.Button1);
  kroky(KrokPredem::PoZavreni);
  if (klic != Qt::Key_Return) {
    v_dialogu = static_cast<int>(dialog.klavesy.size());
    v_hlavnim = static_cast<int>(hlavni.klavesy.size());
  }
  EXPECT_EQ(v_dialogu, pripad.v_dialogu);
  EXPECT_EQ(v_hlavnim, pripad.v_hlavnim);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, KlavesaPredem,
    ::testing::Combine(
        ::testing::Values(
            PripadPredem{"AfterItOpened",
                         {Predem(KrokPredem::VDialogu, QEvent::KeyPress, 1100),
                          Predem(KrokPredem::VDialogu, QEvent::KeyRelease, 1160)},
                         1, 0},
            PripadPredem{"BeforeItOpened",
                         {Predem(KrokPredem::PredOtevrenim, QEvent::KeyPress, 1100),
                          Predem(KrokPredem::VDialogu, QEvent::KeyRelease, 1160)},
                         1, 0},
            PripadPredem{"Held",
                         {Predem(KrokPredem::VDialogu, QEvent::KeyPress, 1100),
                          Predem(KrokPredem::VDialogu, QEvent::KeyPress, 1600),
                          Predem(KrokPredem::VDialogu, QEvent::KeyPress, 1630),
                          Predem(KrokPredem::VDialogu, QEvent::KeyRelease, 1700)},
                         1, 0},
            PripadPredem{"QtDeliversItLateAfterAll",
                         {Predem(KrokPredem::VDialogu, QEvent::KeyPress, 1100),
                          Predem(KrokPredem::VDialogu, QEvent::KeyRelease, 1160),
                          Predem(KrokPredem::PoZavreni, QEvent::KeyPress, 1100),
                          Predem(KrokPredem::PoZavreni, QEvent::KeyRelease, 1160)},
                         1, 0},
            PripadPredem{"HeldSinceBeforeItOpened",
                         {Predem(KrokPredem::PredOtevrenimOba, QEvent::KeyPress, 500),
                          Predem(KrokPredem::VDialogu, QEvent::KeyPress, 1500),
                          Predem(KrokPredem::VDialogu, QEvent::KeyPress, 1530),
                          Predem(KrokPredem::VDialogu, QEvent::KeyRelease, 1600)},
                         0, 1}),
        ::testing::Values(int{Qt::Key_Return}, int{Qt::Key_F1}, int{Qt::Key_Escape})),
    [](const auto& info) {
      const int klic = std::get<1>(info.param);
      const char* nazev = klic == Qt::Key_Return ? "_Enter" : klic == Qt::Key_F1 ? "_F1" : "_Esc";
      return std::string(std::get<0>(info.param).nazev) + nazev;
    });

// The key that opened a modal window, held there till it repeated and
// released in another program's window, acts in the modal window at its
// next press once a window of the program has the focus back, though Qt
// marks that press a repeat: Qt saw the key repeat, never its release.
class KlavesaPustenaJinde : public ::testing::TestWithParam<int> {};

TEST_P(KlavesaPustenaJinde, ActsInTheWindowItOpenedAtItsNextPress) {
  const int klic = GetParam();
  constexpr auto S = QEvent::KeyPress;
  constexpr auto U = QEvent::KeyRelease;
  HlavniADialog okna;
  ZkusebniOkno& hlavni = okna.hlavni;
  ZkusebniOkno& dialog = okna.dialog;
  static quint32 t = 0x40000000u;
  t += 1000000;
  int otevreni = 0;
  int kliknuti = 0;
  auto otevri = [&] {
    ++otevreni;
    QTimer::singleShot(0, &dialog, [&] {
      HlasFokusu(std::vector<int>{klic});
      for (quint32 cas : {t + 660, t + 700}) {
        PosliKlavesuX(dialog.Button1, U, klic, cas);
        PosliKlavesuX(dialog.Button1, S, klic, cas, true);
      }
      HlasFokusu(std::vector<int>{});
      PosliKlavesuX(dialog.Button1, S, klic, t + 2000, true);
      PosliKlavesuX(dialog.Button1, U, klic, t + 2100);
      dialog.Zavri();
    });
    dialog.CekejModalne();
  };
  hlavni.PriKlavese = [&](int k, Qt::KeyboardModifiers) {
    if (k == klic && klic != Qt::Key_Return) otevri();
  };
  hlavni.Button1->PriKliknuti = otevri;
  dialog.Button1->PriKliknuti = [&] { ++kliknuti; };
  PosliKlavesuX(hlavni.Button1, S, klic, t);  // returns once the modal window closed
  EXPECT_EQ(otevreni, 1);
  EXPECT_EQ(klic == Qt::Key_Return ? kliknuti : static_cast<int>(dialog.klavesy.size()), 1);
}

INSTANTIATE_TEST_SUITE_P(Klavesy, KlavesaPustenaJinde,
                         ::testing::Values(int{Qt::Key_Return}, int{Qt::Key_F3}, int{Qt::Key_Escape}),
                         [](const auto& info) {
                           return info.param == Qt::Key_Return ? "Enter" : info.param == Qt::Key_F3 ? "F3" : "Esc";
                         });

// Other keys repeat as they come, held in a text field too.
TEST(DrzenaKlavesa, OtherKeysRepeatAsEver) {
  ZkusebniOkno okno;
  okno.NastavNahledKlaves(true);
  okno.Zobraz();
  okno.Edit1->setFocus();
  okno.Edit1->NastavText("abcd");
  for (quint64 cas : {1000, 1500, 1530}) PosliKlavesu(okno.Edit1, QEvent::KeyPress, Qt::Key_Backspace, false, cas);
  PosliKlavesu(okno.Edit1, QEvent::KeyRelease, Qt::Key_Backspace, false, 1600);
  EXPECT_EQ(okno.Edit1->Text(), "a");
  for (quint64 cas : {2000, 2500}) PosliKlavesu(okno.Edit1, QEvent::KeyPress, Qt::Key_X, false, cas);
  PosliKlavesu(okno.Edit1, QEvent::KeyPress, Qt::Key_X, true, 2530);
  PosliKlavesu(okno.Edit1, QEvent::KeyRelease, Qt::Key_X, false, 2600);
  EXPECT_EQ(okno.Edit1->Text(), "axxx");
}

// The key preview sees each key once, before the focused control, whatever
// modifier is held, and the focused control still gets the key.
struct PripadKlavesy {
  int klic;
  Qt::KeyboardModifiers modifikatory;
};

class NahledKlaves : public ::testing::TestWithParam<PripadKlavesy> {};

TEST_P(NahledKlaves, SeesTheKeyOnceAndPassesItOn) {
  ZkusebniOkno okno;
  okno.NastavNahledKlaves(true);
  okno.Zobraz();
  okno.Edit1->setFocus();
  std::vector<std::string> poradi;
  okno.PriKlavese = [&](int klic, Qt::KeyboardModifiers) {
    okno.klavesy.push_back(klic);
    poradi.push_back("okno");
  };
  okno.Edit1->NastavText("");
  QObject::connect(okno.Edit1, &QLineEdit::textEdited, [&] { poradi.push_back("editace"); });
  QTest::keyClick(okno.Edit1, static_cast<Qt::Key>(GetParam().klic), GetParam().modifikatory);
  // The modifier keys are keys of their own and reach the preview too.
  EXPECT_EQ(std::count(okno.klavesy.begin(), okno.klavesy.end(), GetParam().klic), 1);
  // A printable key shows that the control gets the key after the window.
  QTest::keyClick(okno.Edit1, Qt::Key_A);
  EXPECT_EQ(poradi.back(), "editace");
  EXPECT_EQ(okno.Edit1->Text(), "a");
}

INSTANTIATE_TEST_SUITE_P(
    Klavesy, NahledKlaves,
    ::testing::Values(PripadKlavesy{Qt::Key_F1, Qt::NoModifier}, PripadKlavesy{Qt::Key_F2, Qt::ShiftModifier},
                      PripadKlavesy{Qt::Key_F4, Qt::AltModifier}, PripadKlavesy{Qt::Key_F5, Qt::ControlModifier},
                      PripadKlavesy{Qt::Key_F7, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier},
                      PripadKlavesy{Qt::Key_Escape, Qt::NoModifier},
                      PripadKlavesy{Qt::Key_Escape, Qt::ShiftModifier}));

TEST(NahledKlaves, SeesNothingWhileOffAndEscClosesNoWindow) {
  ZkusebniOkno okno;
  okno.Zobraz();
  okno.Edit1->setFocus();
  QTest::keyClick(okno.Edit1, Qt::Key_F1);
  EXPECT_TRUE(okno.klavesy.empty());
  okno.NastavNahledKlaves(true);
  QTest::keyClick(okno.Edit1, Qt::Key_Escape);
  QTest::keyClick(&okno, Qt::Key_Escape);
  EXPECT_TRUE(okno.isVisible());
  EXPECT_EQ(okno.klavesy.size(), 1u) << "a key sent to another control than the focused one";
}

TEST(NahledKlaves, AKeyTheButtonLeavesUnusedIsSeenOnce) {
  ZkusebniOkno okno;
  okno.NastavNahledKlaves(true);
  okno.Zobraz();
  okno.Button1->setFocus();
  // A push button ignores F3, so Qt offers the key to the window as well.
  QTest::keyClick(okno.Button1, Qt::Key_F3);
  EXPECT_EQ(okno.klavesy, std::vector<int>{Qt::Key_F3});
}

TEST(Formular, ModalShowingsNestAndReturnWhenClosed) {
  ZkusebniOkno vnejsi;
  ZkusebniOkno vnitrni;
  std::vector<std::string> poradi;
  // Safety net: whatever goes wrong, no test waits for ever.
  QTimer pojistka;
  pojistka.setSingleShot(true);
  QObject::connect(&pojistka, &QTimer::timeout, [&] {
    vnitrni.Zavri();
    vnejsi.Zavri();
  });
  pojistka.start(5000);
  QTimer::singleShot(0, [&] {
    poradi.push_back("vnejsi zobrazeno");
    QTimer::singleShot(0, [&] {
      poradi.push_back("vnitrni zobrazeno");
      EXPECT_TRUE(vnitrni.isModal());
      vnitrni.Zavri();
    });
    vnitrni.CekejModalne();
    poradi.push_back("vnitrni zavreno");
    vnejsi.Zavri();
  });
  vnejsi.CekejModalne();
  poradi.push_back("vnejsi zavreno");
  EXPECT_TRUE(pojistka.isActive()) << "the safety net closed the windows";
  EXPECT_EQ(poradi, (std::vector<std::string>{"vnejsi zobrazeno", "vnitrni zobrazeno", "vnitrni zavreno",
                                              "vnejsi zavreno"}));
  EXPECT_EQ(vnejsi.udalosti, (std::vector<std::string>{"zobrazeni", "zavreni"}));
  EXPECT_FALSE(vnejsi.isModal());
}

TEST(Formular, AModalShowingGoesThroughThePlatform) {
  PouzitaPlatforma platforma;
  ZkusebniOkno okno;
  bool videno = false;
  platforma->pri_modalnim = [&](Formular& f) { videno = f.isVisible(); };
  okno.ZobrazModalne();
  EXPECT_TRUE(videno);
  EXPECT_FALSE(okno.isVisible());
  EXPECT_EQ(platforma->modalni, std::vector<Formular*>{&okno});
  EXPECT_EQ(okno.udalosti, (std::vector<std::string>{"zobrazeni", "zavreni"}));
}

TEST(Formular, UsesTheWindowFontAndAFixedClientSize) {
  ZkusebniOkno okno;
  EXPECT_EQ(okno.font().pixelSize(), 11);
  EXPECT_EQ(okno.size(), QSize(300, 200));
  EXPECT_EQ(okno.minimumSize(), okno.maximumSize());
  EXPECT_FALSE(okno.windowFlags() & Qt::WindowMaximizeButtonHint);
  const QFont tucne = PismoOken(12, true, true);
  EXPECT_EQ(tucne.pixelSize(), 12);
  EXPECT_TRUE(tucne.bold());
  EXPECT_TRUE(tucne.underline());
}

// Radio groups: the change event for changes by code and by the user, never
// for the same item or the designed start; per-item enabling.
class SkupinaVolebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    okno.Zobraz();
    skupina = new SkupinaVoleb(&okno, "Souřadnicový systém", {"WGS84", "Besselův elipsoid", "S-JTSK"});
    skupina->setGeometry(0, 0, 200, 90);
    skupina->show();
    skupina->NastavPocatecniIndex(0);
    skupina->PriZmene = [this] { zmeny.push_back(skupina->Index()); };
  }
  ZkusebniOkno okno;
  SkupinaVoleb* skupina = nullptr;
  std::vector<int> zmeny;
};

TEST_F(SkupinaVolebTest, TheDesignedStartRunsNothing) {
  EXPECT_EQ(skupina->Index(), 0);
  EXPECT_TRUE(zmeny.empty());
}

TEST_F(SkupinaVolebTest, ChangesByCodeRunTheEventOnceAndTheSameItemNothing) {
  skupina->NastavIndex(2);
  skupina->NastavIndex(2);
  skupina->NastavIndex(1);
  skupina->NastavIndex(1);
  EXPECT_EQ(zmeny, (std::vector<int>{2, 1}));
}

TEST_F(SkupinaVolebTest, AMouseClickChangesTheItemAndRunsTheEvent) {
  QTest::mouseClick(skupina->Polozka(2), Qt::LeftButton, {}, QPoint(5, skupina->Polozka(2)->height() / 2));
  EXPECT_EQ(skupina->Index(), 2);
  QTest::mouseClick(skupina->Polozka(2), Qt::LeftButton, {}, QPoint(5, skupina->Polozka(2)->height() / 2));
  EXPECT_EQ(zmeny, std::vector<int>{2});
}

TEST_F(SkupinaVolebTest, ADisabledItemTakesNoClickAndStaysDisabledAcrossTheGroup) {
  skupina->PovolPolozku(2, false);
  QTest::mouseClick(skupina->Polozka(2), Qt::LeftButton, {}, QPoint(5, skupina->Polozka(2)->height() / 2));
  EXPECT_EQ(skupina->Index(), 0);
  skupina->setEnabled(false);
  EXPECT_FALSE(skupina->Polozka(0)->isEnabled());
  skupina->setEnabled(true);
  EXPECT_TRUE(skupina->Polozka(0)->isEnabled());
  EXPECT_FALSE(skupina->Polozka(2)->isEnabled());
  EXPECT_FALSE(skupina->PolozkaPovolena(2));
  EXPECT_TRUE(skupina->PolozkaPovolena(1));
  // The program may still choose a disabled item.
  skupina->NastavIndex(2);
  EXPECT_EQ(skupina->Index(), 2);
  EXPECT_EQ(zmeny, std::vector<int>{2});
}

TEST_F(SkupinaVolebTest, NewItemTextsAndEnablingKeepTheChoiceAndRunNothing) {
  skupina->NastavIndex(1);
  zmeny.clear();
  skupina->NastavTextPolozky(1, "Rovinné XY [m], BpV výška H [m]");
  skupina->PovolPolozku(1, false);
  skupina->PovolPolozku(1, true);
  EXPECT_EQ(skupina->Index(), 1);
  EXPECT_EQ(skupina->TextPolozky(1), "Rovinné XY [m], BpV výška H [m]");
  EXPECT_TRUE(zmeny.empty());
}

TEST_F(SkupinaVolebTest, AChangeMadeInsideAnotherGroupsEventRunsAtOnce) {
  auto* druha = new SkupinaVoleb(&okno, "Formát", {"XYZ", "BLH", "XYH"});
  druha->NastavPocatecniIndex(0);
  std::vector<std::string> poradi;
  druha->PriZmene = [&] { poradi.push_back("druha " + std::to_string(druha->Index())); };
  skupina->PriZmene = [&] {
    poradi.push_back("prvni");
    druha->NastavIndex(2);
    poradi.push_back("prvni konci");
  };
  skupina->NastavIndex(2);
  EXPECT_EQ(poradi, (std::vector<std::string>{"prvni", "druha 2", "prvni konci"}));
}

TEST(RozbalovaciSeznam, TypedTextBecomesAnItemItEqualsApartFromCaseAndAddsNone) {
  ZkusebniOkno okno;
  okno.Zobraz();
  auto* poledniky = new RozbalovaciSeznam(&okno, true, {"Greenwich", "Ferro"});
  poledniky->show();
  EXPECT_EQ(poledniky->Index(), 0);
  EXPECT_EQ(poledniky->Text(), "Greenwich");
  // An item's text in any letter case, with blanks around it, becomes the
  // item as it is typed; other text, a beginning of an item's included,
  // stays as typed.
  struct Ukazano {
    const char* psano;
    const char* text;
    int index;
  };
  for (const Ukazano& p : {Ukazano{"Ferro", "Ferro", 1}, Ukazano{"ferro", "Ferro", 1}, Ukazano{"GREENWICH", "Greenwich", 0},
                           Ukazano{"fer", "fer", -1}, Ukazano{"Paris", "Paris", -1}, Ukazano{"", "", -1},
                           Ukazano{"Greenwich ", "Greenwich", 0}, Ukazano{" ferro", "Ferro", 1},
                           Ukazano{"  FERRO  ", "Ferro", 1}, Ukazano{" ", " ", -1}, Ukazano{" xyz ", " xyz ", -1},
                           Ukazano{"Fer ro", "Fer ro", -1}, Ukazano{"XGreenwich", "XGreenwich", -1}}) {
    poledniky->lineEdit()->clear();
    QTest::keyClicks(poledniky->lineEdit(), p.psano);
    EXPECT_EQ(poledniky->Text(), p.text) << p.psano;
    EXPECT_EQ(poledniky->Index(), p.index) << p.psano;
    // Return and the loss of the focus change neither.
    QTest::keyClick(poledniky->lineEdit(), Qt::Key_Return);
    poledniky->clearFocus();
    EXPECT_EQ(poledniky->Text(), p.text) << p.psano;
    EXPECT_EQ(poledniky->Index(), p.index) << p.psano;
    EXPECT_EQ(poledniky->PocetPolozek(), 2) << p.psano;
  }
  poledniky->NastavText("Paříž");
  EXPECT_EQ(poledniky->Index(), -1);
  poledniky->NastavText("fERRO");
  EXPECT_EQ(poledniky->Text(), "Ferro");
  EXPECT_EQ(poledniky->Index(), 1);
  poledniky->NastavIndex(1);
  EXPECT_EQ(poledniky->Text(), "Ferro");
  poledniky->NastavText("x");
  poledniky->NastavIndex(1);
  EXPECT_EQ(poledniky->Text(), "Ferro") << "choosing the same item again replaces typed text";
}

// Characters that show nothing (the other codes up to 32 and Unicode spaces
// around the text, format characters anywhere) would make a text that names
// no item look like an item's name: they are no part of the match either.
TEST(RozbalovaciSeznam, NoTextThatNamesNoItemShowsAsAnItemsName) {
  ZkusebniOkno okno;
  okno.Zobraz();
  auto* poledniky = new RozbalovaciSeznam(&okno, true, {"Greenwich", "Ferro"});
  poledniky->show();
  for (const char* vlozeno : {"Ferro\u00a0", "\u2003Ferro", "Fe\u200brro", "\u200eFerro", "\ufeffFerro",
                              "Fer\u00adro", "Ferro\u0085"}) {
    poledniky->NastavIndex(0);
    poledniky->lineEdit()->selectAll();
    // As a paste puts it there.
    poledniky->lineEdit()->insert(QString::fromUtf8(vlozeno));
    EXPECT_EQ(poledniky->Text(), "Ferro") << vlozeno;
    EXPECT_EQ(poledniky->Index(), 1) << vlozeno;
  }
  poledniky->NastavText("\tFerro\r\n");
  EXPECT_EQ(poledniky->Text(), "Ferro");
  EXPECT_EQ(poledniky->Index(), 1);
  poledniky->NastavText("\x01\x1f Greenwich\x7f");
  EXPECT_EQ(poledniky->Text(), "Greenwich");
  EXPECT_EQ(poledniky->Index(), 0);
}

// Typing within the text that makes it an item leaves the cursor right
// after the character typed, among the characters that stay.
TEST(RozbalovaciSeznam, TheCursorStaysWhereTheTypingLeftIt) {
  ZkusebniOkno okno;
  okno.Zobraz();
  auto* poledniky = new RozbalovaciSeznam(&okno, true, {"Greenwich", "Ferro"});
  poledniky->show();
  struct Pripad {
    const char* pred;
    int kurzor;
    const char* psano;
    int kurzor_potom;
  };
  for (const Pripad& p : {Pripad{"Frro", 1, "e", 2}, Pripad{"frro", 1, "E", 2}, Pripad{"Fero", 2, "r", 3},
                          Pripad{"Greenwih", 7, "c", 8}, Pripad{"Ferro", 0, " ", 0}, Pripad{"ferro", 5, " ", 5},
                          Pripad{"reenwich", 0, "G", 1}}) {
    poledniky->NastavText(p.pred);
    poledniky->setFocus();
    poledniky->lineEdit()->setCursorPosition(p.kurzor);
    QTest::keyClicks(poledniky->lineEdit(), p.psano);
    const std::string popis = std::string(p.pred) + " + " + p.psano;
    EXPECT_NE(poledniky->Index(), -1) << popis;
    EXPECT_EQ(poledniky->Text(), poledniky->TextPolozky(poledniky->Index())) << popis;
    EXPECT_EQ(poledniky->lineEdit()->cursorPosition(), p.kurzor_potom) << popis;
  }
}

TEST(RozbalovaciSeznam, AListOnlyOneAlwaysHasItsChosenItem) {
  ZkusebniOkno okno;
  auto* presnost = new RozbalovaciSeznam(&okno, false, {"0,1 m", "0,01 m", "0,001 m"});
  EXPECT_FALSE(presnost->isEditable());
  presnost->NastavIndex(2);
  EXPECT_EQ(presnost->Index(), 2);
  EXPECT_EQ(presnost->Text(), "0,001 m");
  presnost->NastavText("0,5 m");
  EXPECT_EQ(presnost->Index(), 2);
}

TEST(Texty, LabelsAndTheStatusBarKeepTheirBlanks) {
  ZkusebniOkno okno;
  auto* popisek = new Popisek(&okno, "Vstupní parametry ");
  auto* stav = new StavovyRadek(&okno);
  stav->NastavText(" Načten soubor:  body.txt");
  EXPECT_EQ(popisek->Text(), "Vstupní parametry ");
  EXPECT_EQ(stav->Text(), " Načten soubor:  body.txt");
  popisek->NastavText("<b>x</b>");
  EXPECT_EQ(popisek->textFormat(), Qt::PlainText);
}

// The status bar is one line: what would break it or show as nothing shows
// as its code, in the bar and in its tooltip alike.
TEST(Texty, TheStatusBarShowsControlCharactersByTheirCodes) {
  ZkusebniOkno okno;
  okno.Zobraz();
  auto* stav = new StavovyRadek(&okno);
  stav->setGeometry(0, 0, 300, 22);
  stav->show();
  stav->NastavText(" Načten soubor:  a\nb\r\tc\x7f\u0085\u2028\u2029d.txt");
  const std::string ukazano = " Načten soubor:  a<U+000A>b<U+000D><U+0009>c<U+007F><U+0085><U+2028><U+2029>d.txt";
  EXPECT_EQ(stav->Text(), ukazano);
  EXPECT_EQ(stav->toolTip().toStdString(), ukazano);
  const QString v_radku = QString::fromStdString(stav->ZobrazenyText());
  EXPECT_FALSE(v_radku.isEmpty());
  for (const QChar znak : v_radku) EXPECT_TRUE(znak.isPrint()) << static_cast<int>(znak.unicode());
}

TEST(SouborovyDialog, AsksThePlatformWithItsTitleAndFilter) {
  PouzitaPlatforma platforma;
  ZkusebniOkno okno;
  SouborovyDialog dialog(&okno, DruhDialogu::Ulozit, "Uložit soubor souřadnic jako",
                         {"Textový soubor (.txt)", "*.txt"});
  platforma->soubory = {"/tmp/a.dat", std::nullopt};
  EXPECT_TRUE(dialog.Proved());
  EXPECT_EQ(dialog.NazevSouboru(), "/tmp/a.dat");
  EXPECT_FALSE(dialog.Proved());
  EXPECT_EQ(dialog.NazevSouboru(), "/tmp/a.dat") << "a cancelled dialog keeps the last name";
  const ZobrazenyDialog ocekavany{DruhDialogu::Ulozit, "Uložit soubor souřadnic jako",
                                  "Textový soubor (.txt)", "*.txt"};
  EXPECT_EQ(platforma->dialogy, (std::vector<ZobrazenyDialog>{ocekavany, ocekavany}));
}

TEST(QtPlatforma, TheClipboardHoldsTheTextAsSet) {
  QtPlatforma qt;
  const std::string text = "1\t49,50000000\r\n2\t-0,001";
  qt.NastavSchranku(text);
  EXPECT_EQ(qt.Schranka(), text);
}

// The grid.
class MrizkaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    okno.Zobraz();
    mrizka = new Mrizka(&okno, 8, 30);
    mrizka->setGeometry(0, 0, 300, 200);
    mrizka->show();
  }
  ZkusebniOkno okno;
  Mrizka* mrizka = nullptr;
};

TEST_F(MrizkaTest, RowZeroIsTheFixedHeaderRow) {
  EXPECT_EQ(mrizka->PocetRadku(), 30);
  EXPECT_EQ(mrizka->PocetSloupcu(), 8);
  EXPECT_EQ(mrizka->model()->rowCount(), 29) << "only body rows scroll";
  mrizka->NastavBunku(0, 0, "ID");
  mrizka->NastavBunku(0, 1, "1");
  EXPECT_EQ(mrizka->Bunka(0, 0), "ID");
  EXPECT_EQ(mrizka->model()->headerData(0, Qt::Horizontal).toString(), "ID");
  EXPECT_EQ(mrizka->Bunka(0, 1), "1");
  EXPECT_EQ(mrizka->Bunka(8, 1), "") << "outside the grid";
  mrizka->Vymaz();
  EXPECT_EQ(mrizka->Bunka(0, 0), "");
  EXPECT_EQ(mrizka->Bunka(0, 1), "");
}

TEST_F(MrizkaTest, RowCountsKeepTheirCellsAndNewRowsAreEmpty) {
  mrizka->NastavBunku(3, 29, "x");
  mrizka->NastavPocetRadku(31);
  EXPECT_EQ(mrizka->Bunka(3, 29), "x");
  EXPECT_EQ(mrizka->Bunka(3, 30), "");
  mrizka->NastavPocetRadku(30);
  mrizka->NastavPocetRadku(31);
  EXPECT_EQ(mrizka->Bunka(3, 30), "");
  mrizka->NastavPocetRadku(0);
  EXPECT_EQ(mrizka->PocetRadku(), 2) << "a header row and one body row at least";
}

TEST_F(MrizkaTest, WithoutAUserSelectionTheSelectionIsTheCurrentCell) {
  EXPECT_EQ(mrizka->Vyber(), (VyberMrizky{0, 1, 0, 1}));
  mrizka->NastavVyber({2, 3, 3, 4});
  EXPECT_EQ(mrizka->Vyber(), (VyberMrizky{2, 3, 3, 4}));
  mrizka->clearSelection();
  mrizka->setCurrentIndex(mrizka->model()->index(5, 6));
  mrizka->clearSelection();
  EXPECT_EQ(mrizka->Vyber(), (VyberMrizky{6, 6, 6, 6}));
}

TEST_F(MrizkaTest, TheUserSelectsARectangleWithTheMouseAndShiftArrows) {
  mrizka->NastavSirkuSloupce(0, 30);
  mrizka->NastavSirkuSloupce(1, 30);
  mrizka->NastavSirkuSloupce(2, 30);
  const QRect bunka = mrizka->visualRect(mrizka->model()->index(1, 1));
  QTest::mouseClick(mrizka->viewport(), Qt::LeftButton, {}, bunka.center());
  EXPECT_EQ(mrizka->Vyber(), (VyberMrizky{1, 2, 1, 2}));
  QTest::keyClick(mrizka, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(mrizka, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(mrizka, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(mrizka->Vyber(), (VyberMrizky{1, 2, 2, 4}));
  const QRect jina = mrizka->visualRect(mrizka->model()->index(0, 0));
  QTest::mouseClick(mrizka->viewport(), Qt::LeftButton, Qt::ShiftModifier, jina.center());
  EXPECT_EQ(mrizka->Vyber(), (VyberMrizky{0, 1, 1, 2})) << "shift-click spans from the anchor";
}

TEST_F(MrizkaTest, CellsAreDrawnByTheHandlerWithTheirRectangles) {
  mrizka->NastavVyskuRadku(18);
  mrizka->NastavSirkuSloupce(0, 46);
  std::vector<std::pair<int, int>> hlavicka;
  int telo = 0;
  QRect prvni;
  mrizka->PriKresleniBunky = [&](int s, int r, const QRect& obdelnik, StavBunky stav, Platno& platno) {
    if (r == 0) {
      EXPECT_TRUE(stav.pevna);
      hlavicka.emplace_back(s, r);
    } else {
      EXPECT_FALSE(stav.pevna);
      ++telo;
      if (s == 0 && r == 1) prvni = obdelnik;
    }
    platno.VyplnPozadi(obdelnik);
    platno.NastavZarovnani(Zarovnani::Vpravo);
    platno.Pis(obdelnik, obdelnik.right() - 2, obdelnik.top() + 2, "1");
  };
  mrizka->grab();
  EXPECT_FALSE(hlavicka.empty());
  EXPECT_GT(telo, 0);
  EXPECT_EQ(prvni.width(), 46);
  EXPECT_EQ(prvni.height(), 18);
}

TEST_F(MrizkaTest, AHundredThousandRowsFillAndScrollQuickly) {
  const auto zacatek = std::chrono::steady_clock::now();
  mrizka->NastavPocetRadku(100001);
  for (int r = 1; r <= 100000; ++r)
    for (int s = 0; s < 8; ++s) mrizka->NastavBunku(s, r, "-1234567,123");
  mrizka->scrollToBottom();
  mrizka->grab();
  const double sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - zacatek).count();
  EXPECT_EQ(mrizka->Bunka(7, 100000), "-1234567,123");
  EXPECT_LT(sekund, 5.0);
  RecordProperty("seconds", std::to_string(sekund));
}

}  // namespace
