// The desktop platform itself: its message box and file dialogs, answered
// by a timer from inside their modal loops.
#include <functional>
#include <string>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/Platforma.h"

namespace {

// Runs `odpoved` on the modal window once it is up; gives up after a while
// so that no test waits for ever.
void OdpovezModalnimu(std::function<void(QWidget*)> odpoved) {
  auto pokusu = std::make_shared<int>(0);
  auto krok = std::make_shared<std::function<void()>>();
  *krok = [=] {
    if (QWidget* modalni = QApplication::activeModalWidget()) {
      odpoved(modalni);
    } else if (++*pokusu < 200) {
      QTimer::singleShot(10, *krok);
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

}  // namespace
