// The desktop platform itself: its message box and file dialogs, answered
// by a timer from inside their modal loops, and the language of Qt's texts.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include "Klavesy.h"
#include "platform/Aplikace.h"
#include "platform/Formular.h"
#include "platform/Ovladace.h"
#include "platform/Platforma.h"

namespace {

// Runs `odpoved` on the modal window once it is up; gives up after a while
// so that no test waits for ever.
void OdpovezModalnimu(std::function<void(QWidget*)> odpoved) {
  auto pokusu = std::make_shared<int>(0);
  auto krok = std::make_shared<std::function<void()>>();
  // The step holds itself for its next try; its last try lets go, so that
  // nothing is left behind (the running step is the timer's own copy).
  *krok = [=] {
    if (QWidget* modalni = QApplication::activeModalWidget()) {
      *krok = nullptr;
      odpoved(modalni);
    } else if (++*pokusu < 200) {
      QTimer::singleShot(10, *krok);
    } else {
      *krok = nullptr;
    }
  };
  QTimer::singleShot(0, *krok);
}

TEST(QtPlatforma, TheMessageBoxHasTheTextTheTitleAndOneOkButton) {
  QtPlatforma qt;
  std::string titulek, text;
  int tlacitek = -1;
  QMessageBox::Icon ikona = QMessageBox::Critical;
  OdpovezModalnimu([&](QWidget* okno) {
    auto* zprava = qobject_cast<QMessageBox*>(okno);
    ASSERT_NE(zprava, nullptr);
    titulek = zprava->windowTitle().toStdString();
    text = zprava->text().toStdString();
    tlacitek = static_cast<int>(zprava->buttons().size());
    ikona = zprava->icon();
    zprava->button(QMessageBox::Ok)->click();
  });
  qt.Zprava(nullptr, " Nastavení vstupu i výstupu je totožné!", "Chyba nastavení");
  EXPECT_EQ(titulek, "Chyba nastavení");
  EXPECT_EQ(text, " Nastavení vstupu i výstupu je totožné!");
  EXPECT_EQ(tlacitek, 1);
  EXPECT_EQ(ikona, QMessageBox::NoIcon);
}

// The question as a user answers it by the keyboard: "Ne" holds the focus
// and is the default, so Enter and Esc both answer no; only choosing "Ano"
// answers yes.
struct OdpovedKlavesou {
  const char* popis;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> klavesy;  // empty: the close box
  bool ano;
};
void PrintTo(const OdpovedKlavesou& o, std::ostream* os) { *os << o.popis; }

class QtOtazka : public ::testing::TestWithParam<OdpovedKlavesou> {};

TEST_P(QtOtazka, AnswersNoUnlessYesIsChosen) {
  const OdpovedKlavesou& o = GetParam();
  Aplikace aplikace;
  QtPlatforma qt;
  std::string titulek, text, vychozi, unik, zamereno;
  std::set<std::string> tlacitka;
  QMessageBox::Icon ikona = QMessageBox::Critical;
  bool zavreno = false;
  OdpovezModalnimu([&](QWidget* okno) {
    auto* otazka = qobject_cast<QMessageBox*>(okno);
    ASSERT_NE(otazka, nullptr);
    titulek = otazka->windowTitle().toStdString();
    text = otazka->text().toStdString();
    ikona = otazka->icon();
    for (const QAbstractButton* tlacitko : otazka->buttons()) tlacitka.insert(tlacitko->text().toStdString());
    if (otazka->defaultButton()) vychozi = otazka->defaultButton()->text().toStdString();
    if (otazka->escapeButton()) unik = otazka->escapeButton()->text().toStdString();
    otazka->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(otazka));
    if (auto* tlacitko = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
      zamereno = tlacitko->text().toStdString();
    for (const auto& [klic, modifikatory] : o.klavesy) {
      if (!otazka->isVisible()) break;
      // Through the window, as the system delivers keys: mnemonics included.
      QTest::keyClick(otazka->windowHandle(), klic, modifikatory);
    }
    if (o.klavesy.empty()) otazka->close();
    // A mnemonic presses its button after a moment, as a click shows.
    zavreno = QTest::qWaitFor([&] { return !otazka->isVisible(); }, 2000);
    if (!zavreno) otazka->done(0);
  });
  const bool odpoved = qt.Otazka(nullptr, "Soubor „in.txt“ již existuje. Chcete ho nahradit?", "Potvrzení uložení");
  EXPECT_TRUE(zavreno) << "the keys did not answer the question";
  EXPECT_EQ(odpoved, o.ano);
  EXPECT_EQ(titulek, "Potvrzení uložení");
  EXPECT_EQ(text, "Soubor „in.txt“ již existuje. Chcete ho nahradit?");
  EXPECT_EQ(ikona, QMessageBox::NoIcon);
  EXPECT_EQ(tlacitka, (std::set<std::string>{"&Ano", "&Ne"}));
  EXPECT_EQ(vychozi, "&Ne");
  EXPECT_EQ(unik, "&Ne");
  EXPECT_EQ(zamereno, "&Ne");
}

INSTANTIATE_TEST_SUITE_P(
    Klavesy, QtOtazka,
    ::testing::Values(OdpovedKlavesou{"Escape", {{Qt::Key_Escape, Qt::NoModifier}}, false},
                      OdpovedKlavesou{"Enter", {{Qt::Key_Return, Qt::NoModifier}}, false},
                      OdpovedKlavesou{"KeypadEnter", {{Qt::Key_Enter, Qt::KeypadModifier}}, false},
                      OdpovedKlavesou{"CloseBox", {}, false},
                      OdpovedKlavesou{"AltA", {{Qt::Key_A, Qt::AltModifier}}, true},
                      OdpovedKlavesou{"TabToYesThenSpace", {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier}}, true},
                      OdpovedKlavesou{"TabToYesThenEnter", {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}}, true}),
    [](const auto& info) { return std::string(info.param.popis); });

// Qt's own message box confirms on Enter, repeats included: the Enter held
// that opened it leaves it open until the key is released.
TEST(QtPlatforma, AnEnterHeldDoesNotConfirmTheMessageBoxItsPressOpened) {
  QtPlatforma qt;
  Formular okno("Zkouška", 200, 100);
  auto* tlacitko = new Tlacitko(&okno, "Převést [F2]");
  int zprav = 0;
  tlacitko->PriKliknuti = [&] {
    ++zprav;
    qt.Zprava(&okno, " Nastavení vstupu i výstupu je totožné!", "Chyba nastavení");
  };
  okno.Zobraz();
  tlacitko->setFocus();
  bool po_opakovani = false;
  bool po_novem_stisku = true;
  XKlavesnice x;
  OdpovezModalnimu([&](QWidget* modalni) {
    auto* zprava = qobject_cast<QMessageBox*>(modalni);
    ASSERT_NE(zprava, nullptr);
    x.Drz(zprava, Qt::Key_Return);
    po_opakovani = zprava->isVisible();
    x.Uvolni(zprava, Qt::Key_Return);
    x.Stiskni(zprava, Qt::Key_Return);
    po_novem_stisku = zprava->isVisible();
    if (zprava->isVisible()) zprava->button(QMessageBox::Ok)->click();
  });
  x.Stiskni(&okno, Qt::Key_Return);  // returns once the box closed
  x.Uvolni(&okno, Qt::Key_Return);
  EXPECT_EQ(zprav, 1);
  EXPECT_TRUE(po_opakovani) << "a repeat confirmed the message";
  EXPECT_FALSE(po_novem_stisku) << "a new press did not confirm it";
}

// Qt's own modal windows over a window of the program: when the desktop
// activates the window they block (a click on it), they take the
// activation over, and the next key acts in them.
struct QtOkno {
  const char* popis;
  std::function<void(QtPlatforma&, QWidget*)> otevri;  // returns once the window closed
  Qt::Key klavesa;                                      // closes it
};
void PrintTo(const QtOkno& o, std::ostream* os) { *os << o.popis; }

class QtOknoNadBlokovanym : public ::testing::TestWithParam<QtOkno> {};

TEST_P(QtOknoNadBlokovanym, TakesTheActivationOfTheWindowItBlocks) {
  QtPlatforma qt;
  Formular okno("Zkouška", 200, 100);
  okno.Zobraz();
  bool aktivni = false;
  bool zavreno = false;
  OdpovezModalnimu([&](QWidget* modalni) {
    EXPECT_EQ(modalni->windowHandle()->transientParent(), okno.windowHandle());
    okno.windowHandle()->requestActivate();
    aktivni = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == modalni->windowHandle(); }, 500);
    QTest::keyClick(QGuiApplication::focusWindow(), GetParam().klavesa);
    zavreno = QTest::qWaitFor([&] { return !modalni->isVisible(); }, 200);
    if (!zavreno) modalni->close();
  });
  GetParam().otevri(qt, &okno);
  EXPECT_TRUE(aktivni) << "the blocked window kept the activation";
  EXPECT_TRUE(zavreno) << "the key did not reach the modal window";
}

INSTANTIATE_TEST_SUITE_P(
    Okna, QtOknoNadBlokovanym,
    ::testing::Values(QtOkno{"MessageBox",
                             [](QtPlatforma& qt, QWidget* nad) { qt.Zprava(nad, "Hotovo.", "Varkona"); },
                             Qt::Key_Return},
                      QtOkno{"FileDialog",
                             [](QtPlatforma& qt, QWidget* nad) {
                               qt.VyberSoubor(nad, DruhDialogu::Otevrit, "Načíst", {"Textový soubor (*.txt)", "*.txt"});
                             },
                             Qt::Key_Escape}),
    [](const auto& info) { return std::string(info.param.popis); });

TEST(QtPlatforma, TheSaveDialogShowsTitleAndFilterAndReturnsTheNameAsTyped) {
  QtPlatforma qt;
  std::string titulek;
  QStringList filtry;
  bool ptat_se = true;
  OdpovezModalnimu([&](QWidget* okno) {
    auto* dialog = qobject_cast<QFileDialog*>(okno);
    ASSERT_NE(dialog, nullptr);
    titulek = dialog->windowTitle().toStdString();
    filtry = dialog->nameFilters();
    ptat_se = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->selectFile("/tmp/vysledek");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const std::optional<std::string> vybrany =
      qt.VyberSoubor(nullptr, DruhDialogu::Ulozit, "Uložit soubor souřadnic jako", {"Textový soubor (.txt)", "*.txt"});
  EXPECT_EQ(titulek, "Uložit soubor souřadnic jako");
  EXPECT_EQ(filtry, QStringList{"Textový soubor (.txt) (*.txt)"});
  EXPECT_FALSE(ptat_se);
  EXPECT_EQ(vybrany, std::optional<std::string>("/tmp/vysledek"));
}

TEST(QtPlatforma, ACancelledOpenDialogReturnsNothing) {
  QtPlatforma qt;
  OdpovezModalnimu([&](QWidget* okno) {
    auto* dialog = qobject_cast<QFileDialog*>(okno);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    dialog->reject();
  });
  EXPECT_EQ(qt.VyberSoubor(nullptr, DruhDialogu::Otevrit, "Načíst soubor souřadnic",
                           {"Textový soubor (*.txt)", "*.txt"}),
            std::nullopt);
}

// Qt's own texts speak Czech as soon as the application object exists,
// whatever the user's locale: the open dialog and a field's context menu.
TEST(QtPlatforma, QtsOwnTextsAreCzechWhateverTheLocale) {
  const QLocale puvodni;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Aplikace aplikace;
  QtPlatforma qt;
  std::map<std::string, std::string> popisky;
  std::set<std::string> tlacitka;
  OdpovezModalnimu([&](QWidget* okno) {
    auto* dialog = qobject_cast<QFileDialog*>(okno);
    ASSERT_NE(dialog, nullptr);
    for (const char* jmeno : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
      if (auto* popisek = dialog->findChild<QLabel*>(jmeno)) popisky[jmeno] = popisek->text().toStdString();
    }
    for (const QPushButton* tlacitko : dialog->findChildren<QPushButton*>())
      if (tlacitko->isVisible()) tlacitka.insert(tlacitko->text().toStdString());
    dialog->reject();
  });
  qt.VyberSoubor(nullptr, DruhDialogu::Otevrit, "Načíst soubor souřadnic", {"Textový soubor (*.txt)", "*.txt"});
  EXPECT_EQ(popisky, (std::map<std::string, std::string>{
                         {"lookInLabel", "Hledat v:"}, {"fileNameLabel", "Název &souboru:"}, {"fileTypeLabel", "Soubory typu:"}}));
  EXPECT_EQ(tlacitka, (std::set<std::string>{"&Otevřít", "Zrušit"}));

  Editace pole(nullptr, "570,83789");
  pole.selectAll();
  std::unique_ptr<QMenu> nabidka(pole.createStandardContextMenu());
  std::set<std::string> polozky;
  for (const QAction* akce : nabidka->actions())
    if (!akce->isSeparator()) polozky.insert(akce->text().section('\t', 0, 0).toStdString());
  EXPECT_EQ(polozky, (std::set<std::string>{"&Zpět", "&Znovu", "&Vyjmout", "&Kopírovat", "&Vložit", "Smazat",
                                            "Vybrat vše"}));
  QLocale::setDefault(puvodni);
}

// The file dialogs of the program as a user finds them, whatever locale the
// program was started in: these tests also run with LANG=C and
// LANG=en_US.UTF-8 (tests/CMakeLists.txt), where Qt on its own writes
// "343 bytes", "plain text document" and "12 Dec 2026 19:53:30".
class QtDialogy : public ::testing::Test {
 protected:
  // One row of the detailed file list: its four texts.
  struct Radek {
    std::string nazev, velikost, typ, cas;
    bool operator==(const Radek&) const = default;
    friend void PrintTo(const Radek& r, std::ostream* os) {
      *os << "{" << r.nazev << " | " << r.velikost << " | " << r.typ << " | " << r.cas << "}";
    }
  };

  void SetUp() override {
    ASSERT_TRUE(slozka_.isValid());
    QDir(slozka_.path()).mkdir(QStringLiteral("Zakázky"));
    for (const auto& [nazev, bajtu] : soubory_) {
      QFile soubor(Cesta(nazev));
      ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
      ASSERT_TRUE(soubor.resize(bajtu));
      soubor.close();
      ASSERT_TRUE(soubor.open(QIODevice::ReadWrite));
      ASSERT_TRUE(soubor.setFileTime(cas_, QFileDevice::FileModificationTime));
    }
  }

  QString Cesta(const std::string& nazev) const { return slozka_.filePath(QString::fromStdString(nazev)); }

  // Picks a file in the next dialog as a user does who types its whole
  // name into the file name field and presses Enter.
  static void NapisCestu(const QString& cesta) {
    OdpovezModalnimu([=](QWidget* okno) {
      auto* dialog = qobject_cast<QFileDialog*>(okno);
      ASSERT_NE(dialog, nullptr);
      auto* pole = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(pole, nullptr);
      // Typing goes where the focus is, as for a user: Qt's dialog drops the
      // selections of the partial paths only while the field has the focus.
      dialog->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
      pole->setFocus();
      QTest::keyClicks(pole, cesta);
      QTest::keyClick(pole, Qt::Key_Return);
      if (dialog->isVisible()) {
        ADD_FAILURE() << "Enter did not pick " << cesta.toStdString();
        dialog->reject();
      }
    });
  }

  // Runs `cti` on the open dialog once its list shows the test folder with
  // every file's details, then cancels it. The dialog starts in the test
  // folder, the folder of the file picked before.
  void Prohledni(QtPlatforma& qt, DruhDialogu druh, std::function<void(QFileDialog*, QTreeView*)> cti) {
    NapisCestu(Cesta("body.txt"));
    qt.VyberSoubor(nullptr, DruhDialogu::Otevrit, "Načíst soubor souřadnic", {"Textový soubor (*.txt)", "*.txt"});
    OdpovezModalnimu([&](QWidget* okno) {
      auto* dialog = qobject_cast<QFileDialog*>(okno);
      ASSERT_NE(dialog, nullptr);
      auto* seznam = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
      ASSERT_NE(seznam, nullptr);
      const bool nacteno = QTest::qWaitFor([&] {
        const std::vector<Radek> radky = Radky(seznam);
        return radky.size() == soubory_.size() + 1 &&
               std::none_of(radky.begin(), radky.end(), [](const Radek& r) { return r.typ.empty(); }) && Vejde(seznam);
      }, 10000);
      EXPECT_TRUE(nacteno) << "the list did not show the folder with its details in 10 s";
      cti(dialog, seznam);
      dialog->reject();
    });
    qt.VyberSoubor(nullptr, druh, druh == DruhDialogu::Otevrit ? "Načíst soubor souřadnic" : "Uložit soubor souřadnic jako",
                   {"Textový soubor (*.txt)", "*.txt"});
  }

  // The rows the detailed list shows, in its order.
  static std::vector<Radek> Radky(QTreeView* seznam) {
    std::vector<Radek> radky;
    const QAbstractItemModel* model = seznam->model();
    for (int r = 0; r < model->rowCount(seznam->rootIndex()); ++r) {
      auto text = [&](int sloupec) { return model->index(r, sloupec, seznam->rootIndex()).data().toString().toStdString(); };
      radky.push_back({text(0), text(1), text(2), text(3)});
    }
    return radky;
  }
  // The row of the file or folder of that name, or an empty one.
  static Radek RadekSouboru(QTreeView* seznam, const std::string& nazev) {
    for (const Radek& r : Radky(seznam))
      if (r.nazev == nazev) return r;
    return {};
  }

  // True when every text of the list and its header has room in its column
  // and the columns fit beside each other in the list.
  static bool Vejde(QTreeView* seznam) { return Nevejde(seznam).empty(); }
  // What has no room: "row, column" or "header, column", "all columns".
  static std::vector<std::string> Nevejde(QTreeView* seznam) {
    std::vector<std::string> chybi;
    const QHeaderView* zahlavi = seznam->header();
    const QAbstractItemModel* model = seznam->model();
    int soucet = 0;
    for (int sloupec = 0; sloupec < 4; ++sloupec) {
      soucet += zahlavi->sectionSize(sloupec);
      if (zahlavi->sectionSizeHint(sloupec) > zahlavi->sectionSize(sloupec))
        chybi.push_back("header, column " + std::to_string(sloupec));
      for (int r = 0; r < model->rowCount(seznam->rootIndex()); ++r) {
        const QModelIndex index = model->index(r, sloupec, seznam->rootIndex());
        if (seznam->sizeHintForIndex(index).width() > zahlavi->sectionSize(sloupec))
          chybi.push_back(index.data().toString().toStdString() + ", column " + std::to_string(sloupec));
      }
    }
    if (soucet > seznam->viewport()->width()) chybi.push_back("all columns");
    return chybi;
  }

  const QDateTime cas_{QDate(2026, 12, 12), QTime(19, 53, 30)};
  const std::vector<std::pair<std::string, qint64>> soubory_{
      {"jeden.txt", 1},       {"tri.txt", 3},         {"body.txt", 343},
      {"skoro kilo.txt", 1023}, {"Zaměření hranic parcel 2026.txt", 250388}, {"skoro mega.txt", 1048575}};

 private:
  QTemporaryDir slozka_;
};

TEST_F(QtDialogy, TheFileListShowsTypesSizesAndTimesTheCzechWay) {
  Aplikace aplikace;
  QtPlatforma qt;
  std::vector<Radek> radky;
  QStringList zahlavi;
  Prohledni(qt, DruhDialogu::Otevrit, [&](QFileDialog*, QTreeView* seznam) {
    radky = Radky(seznam);
    for (int sloupec = 0; sloupec < 4; ++sloupec) zahlavi << seznam->model()->headerData(sloupec, Qt::Horizontal).toString();
  });
  RecordProperty("system_locale", QLocale::system().name().toStdString());
  EXPECT_EQ(zahlavi, (QStringList{"Název", "Velikost", "Typ", "Datum změny"}));
  std::sort(radky.begin(), radky.end(), [](const Radek& a, const Radek& b) { return a.nazev < b.nazev; });
  const std::string typ = "prostý textový dokument", cas = "12.12.2026 19:53";
  EXPECT_EQ(radky, (std::vector<Radek>{{"Zakázky", "", "Složka", radky.empty() ? "" : radky.front().cas},
                                       {"Zaměření hranic parcel 2026.txt", "244,52 KiB", typ, cas},
                                       {"body.txt", "343 bajtů", typ, cas},
                                       {"jeden.txt", "1 bajt", typ, cas},
                                       {"skoro kilo.txt", "1023 bajtů", typ, cas},
                                       {"skoro mega.txt", "1,00 MiB", typ, cas},
                                       {"tri.txt", "3 bajty", typ, cas}}));
  // The folder's own time is when the test made it: today, the Czech way.
  if (!radky.empty()) {
    EXPECT_EQ(radky.front().cas.find(QDate::currentDate().toString("d.M.yyyy").toStdString()), 0u);
  }
}

TEST_F(QtDialogy, EveryTextOfTheFileListHasRoomInItsColumn) {
  Aplikace aplikace;
  QtPlatforma qt;
  for (DruhDialogu druh : {DruhDialogu::Otevrit, DruhDialogu::Ulozit}) {
    std::vector<std::string> nevejde{"the dialog was not read"};
    Prohledni(qt, druh, [&](QFileDialog*, QTreeView* seznam) {
      EXPECT_TRUE(seznam->isVisible());
      nevejde = Nevejde(seznam);
    });
    EXPECT_EQ(nevejde, std::vector<std::string>{}) << (druh == DruhDialogu::Otevrit ? "open" : "save");
  }
}

// Records every text that Qt asks for and no catalogue translated: it is
// installed before the program's catalogues, so it is asked last.
class NeprelozeneTexty : public QTranslator {
 public:
  NeprelozeneTexty() { QCoreApplication::installTranslator(this); }
  bool isEmpty() const override { return false; }
  QString translate(const char* kontext, const char* text, const char* upresneni, int) const override {
    const std::string k = kontext ? kontext : "";
    // Qt asks for the names of all keys at once whenever it reads a
    // shortcut's text; those the menus show ("Ctrl", "Del") are translated.
    // The layout direction is a setting, not a text.
    if (k != "QShortcut" && std::string(text) != "QT_LAYOUT_DIRECTION")
      texty.insert(k + ": " + text + (upresneni && *upresneni ? std::string(" (") + upresneni + ")" : ""));
    return {};
  }
  mutable std::set<std::string> texty;
};

// Opens a popup menu by a right click on `ovladac`, runs `cti` on it and
// closes it.
void ProhledniNabidku(QAbstractScrollArea* ovladac, const std::function<void(QWidget*)>& cti) {
  bool ukazana = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* nabidka = QApplication::activePopupWidget()) {
      ukazana = true;
      cti(nabidka);
      nabidka->close();
    }
  });
  const QPoint kde(5, 5);
  QContextMenuEvent udalost(QContextMenuEvent::Mouse, kde, ovladac->viewport()->mapToGlobal(kde));
  QCoreApplication::sendEvent(ovladac->viewport(), &udalost);
  EXPECT_TRUE(ukazana) << "no menu opened";
}

// The texts of the items of that menu.
std::vector<std::string> TextyNabidky(QAbstractScrollArea* ovladac) {
  std::vector<std::string> texty;
  ProhledniNabidku(ovladac, [&](QWidget* nabidka) {
    for (const QAction* akce : nabidka->actions())
      if (!akce->isSeparator()) texty.push_back(akce->text().toStdString());
  });
  return texty;
}

TEST_F(QtDialogy, NoTextOfQtsOwnWindowsIsLeftInEnglish) {
  NeprelozeneTexty neprelozene;
  Aplikace aplikace;
  QtPlatforma qt;
  std::vector<std::string> nabidka_seznamu, nabidka_zahlavi;
  std::string typ_slozky, typ_disku;
  for (DruhDialogu druh : {DruhDialogu::Otevrit, DruhDialogu::Ulozit}) {
    Prohledni(qt, druh, [&](QFileDialog* dialog, QTreeView* seznam) {
      typ_slozky = RadekSouboru(seznam, "Zakázky").typ;
      nabidka_seznamu = TextyNabidky(seznam);
      nabidka_zahlavi = TextyNabidky(seznam->header());
      // The computer's drives, above every folder.
      dialog->setDirectory(QString());
      EXPECT_TRUE(QTest::qWaitFor([&] { return !RadekSouboru(seznam, "/").typ.empty(); }, 10000));
      typ_disku = RadekSouboru(seznam, "/").typ;
    });
  }
  OdpovezModalnimu([](QWidget* okno) {
    if (auto* zprava = qobject_cast<QMessageBox*>(okno)) zprava->button(QMessageBox::Ok)->click();
  });
  qt.Zprava(nullptr, "Nevhodný formát vstupních dat!", "Chyba");
  Editace pole(nullptr, "570,83789");
  std::unique_ptr<QMenu>(pole.createStandardContextMenu());

  EXPECT_EQ(typ_slozky, "Složka");
  EXPECT_EQ(typ_disku, "Disková jednotka");
  EXPECT_EQ(nabidka_seznamu, (std::vector<std::string>{"&Přejmenovat", "&Smazat", "&Ukázat skryté soubory", "&Nová složka"}));
  EXPECT_EQ(nabidka_zahlavi, (std::vector<std::string>{"Ukázat Velikost", "Ukázat Typ", "Ukázat Datum změny"}));
  EXPECT_EQ(neprelozene.texty, std::set<std::string>{});
}

// Qt's own windows open over the program's windows but are windows of their
// own: they use the same font, Tahoma at 11 pixels, not Qt's default one.
TEST_F(QtDialogy, QtsOwnWindowsUseTheWindowsFont) {
  Aplikace aplikace;
  QtPlatforma qt;
  const QFontInfo okna(PismoOken());
  ASSERT_EQ(okna.pixelSize(), 11);
  std::map<std::string, std::pair<std::string, int>> pisma;
  auto zapis = [&](const std::string& co, const QWidget* ovladac) {
    const QFontInfo pismo(ovladac->font());
    pisma[co] = {pismo.family().toStdString(), pismo.pixelSize()};
  };
  OdpovezModalnimu([&](QWidget* okno) {
    auto* zprava = qobject_cast<QMessageBox*>(okno);
    ASSERT_NE(zprava, nullptr);
    zapis("message box", zprava);
    if (auto* text = zprava->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) zapis("message text", text);
    zapis("message button", zprava->button(QMessageBox::Ok));
    zprava->button(QMessageBox::Ok)->click();
  });
  qt.Zprava(nullptr, "Nevhodný formát vstupních dat!", "Chyba");
  Prohledni(qt, DruhDialogu::Otevrit, [&](QFileDialog* dialog, QTreeView* seznam) {
    zapis("file dialog", dialog);
    zapis("file list", seznam);
    zapis("file list header", seznam->header());
    zapis("file name field", dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));
    ProhledniNabidku(seznam, [&](QWidget* nabidka) { zapis("file list menu", nabidka); });
  });
  Editace pole(nullptr, "570,83789");
  std::unique_ptr<QMenu> nabidka(pole.createStandardContextMenu());
  zapis("field menu", nabidka.get());

  const std::pair<std::string, int> ocekavane{okna.family().toStdString(), 11};
  for (const char* co : {"message box", "message text", "message button", "file dialog", "file list", "file list header",
                         "file name field", "file list menu", "field menu"})
    EXPECT_EQ(pisma[co], ocekavane) << co;
}

// Where each file dialog starts: the folder of the file picked last, in
// either dialog, also when its whole path was typed in another folder.
struct StartDialogu {
  const char* popis;
  DruhDialogu prvni;
  bool prochazet_jinam;  // the user first browses to another folder
  bool napsat_celou_cestu;
  bool druhy_zrusen;     // a second dialog is cancelled after browsing elsewhere
};
void PrintTo(const StartDialogu& pripad, std::ostream* os) { *os << pripad.popis; }

class QtDialogyStart : public QtDialogy, public ::testing::WithParamInterface<StartDialogu> {};

TEST_P(QtDialogyStart, TheDialogStartsInTheFolderOfTheFileLastPicked) {
  const StartDialogu& pripad = GetParam();
  Aplikace aplikace;
  QtPlatforma qt;
  QTemporaryDir jinde;
  ASSERT_TRUE(jinde.isValid());
  const QString cil = Cesta("ven.txt");
  const FiltrSouboru filtr{"Textový soubor (*.txt)", "*.txt"};
  OdpovezModalnimu([&](QWidget* okno) {
    auto* dialog = qobject_cast<QFileDialog*>(okno);
    ASSERT_NE(dialog, nullptr);
    if (pripad.prochazet_jinam) dialog->setDirectory(jinde.path());
    else dialog->setDirectory(QFileInfo(cil).absolutePath());
    NapisCestu(pripad.napsat_celou_cestu ? cil : QFileInfo(cil).fileName());
    // The answer above runs on this same dialog, now that it is set up.
  });
  EXPECT_EQ(qt.VyberSoubor(nullptr, pripad.prvni, "první", filtr), std::optional<std::string>(cil.toStdString()));
  if (pripad.druhy_zrusen) {
    OdpovezModalnimu([&](QWidget* okno) {
      auto* dialog = qobject_cast<QFileDialog*>(okno);
      ASSERT_NE(dialog, nullptr);
      dialog->setDirectory(jinde.path());
      dialog->reject();
    });
    EXPECT_EQ(qt.VyberSoubor(nullptr, DruhDialogu::Ulozit, "zrušený", filtr), std::nullopt);
  }
  QString slozka;
  OdpovezModalnimu([&](QWidget* okno) {
    auto* dialog = qobject_cast<QFileDialog*>(okno);
    ASSERT_NE(dialog, nullptr);
    slozka = dialog->directory().absolutePath();
    dialog->reject();
  });
  qt.VyberSoubor(nullptr, DruhDialogu::Otevrit, "další", filtr);
  EXPECT_EQ(slozka, QFileInfo(cil).absolutePath());
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, QtDialogyStart,
    ::testing::Values(StartDialogu{"NameTypedInTheFolderBrowsedTo", DruhDialogu::Otevrit, false, false, false},
                      StartDialogu{"WholePathTypedInAnotherFolder", DruhDialogu::Otevrit, true, true, false},
                      StartDialogu{"WholePathTypedInTheSaveDialog", DruhDialogu::Ulozit, true, true, false},
                      StartDialogu{"ACancelledDialogChangesNothing", DruhDialogu::Otevrit, true, true, true}),
    [](const auto& info) { return std::string(info.param.popis); });

// Sets an environment variable for its own lifetime, then gives back what
// was there before, an unset variable staying unset.
class PromennaNaChvili {
 public:
  PromennaNaChvili(const char* jmeno, const QString& hodnota)
      : jmeno_(jmeno), byla_(qEnvironmentVariableIsSet(jmeno)), puvodni_(qgetenv(jmeno)) {
    qputenv(jmeno_, hodnota.toLocal8Bit());
  }
  ~PromennaNaChvili() {
    if (byla_) qputenv(jmeno_, puvodni_);
    else qunsetenv(jmeno_);
  }
  PromennaNaChvili(const PromennaNaChvili&) = delete;
  PromennaNaChvili& operator=(const PromennaNaChvili&) = delete;

 private:
  const char* jmeno_;
  bool byla_;
  QByteArray puvodni_;
};

// Everything under the folder, hidden files included: each path relative to
// it with the file's text (a folder's empty).
std::map<std::string, std::string> ObsahSlozky(const QString& slozka) {
  std::map<std::string, std::string> obsah;
  QDirIterator polozky(slozka, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (polozky.hasNext()) {
    const QFileInfo polozka(polozky.next());
    QFile soubor(polozka.filePath());
    obsah[QDir(slozka).relativeFilePath(polozka.filePath()).toStdString()] =
        polozka.isFile() && soubor.open(QIODevice::ReadOnly) ? soubor.readAll().toStdString() : std::string();
  }
  return obsah;
}

// Qt's file dialog on its own keeps its last folder, history, side bar and
// columns in the user's QtProject.conf, where any Qt program's next dialog
// takes them from. The program keeps no settings between runs: its dialog
// neither writes that file nor takes what another program left in it.
TEST(QtPlatforma, TheFileDialogNeitherKeepsNorTakesQtsSettings) {
  QTemporaryDir domov;
  QTemporaryDir jinde;  // where another program's dialog was last
  ASSERT_TRUE(domov.isValid());
  ASSERT_TRUE(jinde.isValid());
  const PromennaNaChvili home("HOME", domov.path());
  const PromennaNaChvili xdg("XDG_CONFIG_HOME", domov.path());
  const QString url_jinde = QUrl::fromLocalFile(jinde.path()).toString();
  const QByteArray cizi = ("[FileDialog]\nhistory=" + url_jinde + "\nlastVisited=" + url_jinde + "\nshortcuts=" +
                           url_jinde + "\nsidebarWidth=90\nviewMode=List\n").toUtf8();
  // Where Qt looks with XDG_CONFIG_HOME set and where without it.
  for (const QString& slozka : {domov.path(), domov.filePath(QStringLiteral(".config"))}) {
    ASSERT_TRUE(QDir().mkpath(slozka));
    QFile soubor(slozka + QStringLiteral("/QtProject.conf"));
    ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
    ASSERT_EQ(soubor.write(cizi), cizi.size());
  }
  const std::map<std::string, std::string> pred = ObsahSlozky(domov.path());

  {
    Aplikace aplikace;
    QtPlatforma qt;
    QList<QUrl> bocni_panel;
    QStringList historie;
    OdpovezModalnimu([&](QWidget* okno) {
      auto* dialog = qobject_cast<QFileDialog*>(okno);
      ASSERT_NE(dialog, nullptr);
      bocni_panel = dialog->sidebarUrls();
      historie = dialog->history();
      dialog->reject();
    });
    EXPECT_EQ(qt.VyberSoubor(nullptr, DruhDialogu::Otevrit, "Načíst soubor souřadnic",
                             {"Textový soubor (*.txt)", "*.txt"}),
              std::nullopt);
    EXPECT_FALSE(bocni_panel.contains(QUrl::fromLocalFile(jinde.path())));
    EXPECT_FALSE(historie.contains(jinde.path()));
  }

  EXPECT_EQ(ObsahSlozky(domov.path()), pred);
  // What the next dialog would read, in this run or the next, wherever Qt
  // settled on keeping its settings: Qt reads the environment for it once,
  // maybe before this test changed it. An administrator's system-wide file
  // is none of the program's keeping.
  QSettings qt_nastaveni(QSettings::UserScope, QStringLiteral("QtProject"));
  qt_nastaveni.setFallbacksEnabled(false);
  EXPECT_FALSE(qt_nastaveni.childGroups().contains(QStringLiteral("FileDialog")));
}

}  // namespace
