// The desktop platform itself: its message box and file dialogs, answered
// by a timer from inside their modal loops, and the language of Qt's texts.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/Aplikace.h"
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

}  // namespace
