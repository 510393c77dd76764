// Development tool: starts the program's windows as the program does, puts a
// few points into the results table and the single-point dialog, and saves a
// picture of each of the four dialogs into a folder, e.g. for the README:
//   xvfb-run -s "-screen 0 1024x768x24" build/ui/snimky_dialogu docs
// The points are converted by the program's own route: the pictures never
// show numbers the program did not compute (a failed conversion leaves the
// output columns empty).
#include <cstdio>
#include <string>

#include <QApplication>
#include <QPixmap>

#include "platform/Aplikace.h"
#include "ui/Jednoraz.h"
#include "ui/Konstanty.h"
#include "ui/Presnost.h"
#include "ui/Zobrazeni.h"
#include "ui/main.h"

namespace {

bool Uloz(Formular* okno, const std::string& soubor) {
  okno->Zobraz();
  QCoreApplication::processEvents();
  const bool ulozeno = okno->grab().save(QString::fromStdString(soubor));
  if (!ulozeno) std::fprintf(stderr, "snimky_dialogu: cannot write %s\n", soubor.c_str());
  okno->Zavri();
  return ulozeno;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: snimky_dialogu <folder>\n");
    return 2;
  }
  const std::string slozka = argv[1];
  Aplikace aplikace;
  aplikace.NastavTitulek("Varkona");
  VytvorOknaProgramu(aplikace);

  // WGS84 geodetic coordinates to the S-JTSK plane by the global key.
  nastaveni.system_vstup = sysWGS84;
  nastaveni.format_vstup = fmtBLH;
  nastaveni.polednik_vstup = polGreenwich;
  nastaveni.system_vystup = sysJTSK;
  nastaveni.format_vystup = fmtXYH;
  nastaveni.polednik_vystup = polGreenwich;
  nastaveni.metoda = metKlic;
  nastaveni_prevodu = nastaveni;
  seznam_vstup = std::make_unique<TSeznam>(0);
  const TBod body[] = {{"1001", 50.0870L, 14.4210L, 250.0L},  {"1002", 49.1951L, 16.6068L, 240.5L},
                       {"1003", 49.8209L, 18.2625L, 260.25L}, {"1004", 50.7663L, 15.0543L, 380.0L},
                       {"1005", 48.9747L, 14.4743L, 420.75L}};
  for (const TBod& b : body) seznam_vstup->PridejBod(b);
  try {
    seznam_vystup = std::make_unique<TSeznam>(PrevedMetodou(*seznam_vstup, nastaveni, parametry));
  } catch (const std::exception&) {
    seznam_vystup = std::make_unique<TSeznam>(0);
  }
  Form5->Edit1->NastavText("50.0870");
  Form5->Edit2->NastavText("14.4210");
  Form5->Edit3->NastavText("250");
  try {
    Form5->Button1Click();
  } catch (const std::exception&) {
    // The output fields stay empty.
  }

  bool vse = Uloz(Form2, slozka + "/settings-dialog.png");
  vse &= Uloz(Form3, slozka + "/precision-dialog.png");
  vse &= Uloz(Form4, slozka + "/results-table.png");
  vse &= Uloz(Form5, slozka + "/single-point-dialog.png");
  return vse ? 0 : 1;
}
