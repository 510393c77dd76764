// Development tool: starts the program's windows as the program does, opens
// the file dialog of "Načíst [F1]" on a folder of sample files and saves a
// picture of it, e.g. for the README, under an English locale to show that
// it stays Czech:
//   LANG=C xvfb-run -s "-screen 0 1024x768x24" build/ui/snimek_dialogu_souboru docs/open-dialog.png
#include <cstdio>
#include <fstream>
#include <string>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "platform/Aplikace.h"
#include "ui/main.h"

namespace {

// A file of the given text (or of `bajtu` zero bytes when the text is
// empty) in `slozka`, last changed at `cas`.
void Vytvor(const QDir& slozka, const QString& nazev, const std::string& text, qint64 bajtu, const QDateTime& cas) {
  QFile soubor(slozka.filePath(nazev));
  if (!soubor.open(QIODevice::WriteOnly)) return;
  if (text.empty()) soubor.resize(bajtu);
  else soubor.write(text.data(), static_cast<qint64>(text.size()));
  soubor.flush();  // a later write would set the time again
  soubor.setFileTime(cas, QFileDevice::FileModificationTime);
}

// Processes events until `hotovo` holds or five seconds have passed.
template <class F>
bool Cekej(F hotovo) {
  QElapsedTimer hodiny;
  hodiny.start();
  while (!hotovo() && hodiny.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return hotovo();
}

}  // namespace

int main(int argc, char** argv) {
  // Qt's file dialog would take the side bar, column widths and history
  // from the user's settings and write them back: use none of them.
  QTemporaryDir nastaveni_qt;
  qputenv("XDG_CONFIG_HOME", nastaveni_qt.path().toLocal8Bit());
  QApplication qt(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: snimek_dialogu_souboru <picture.png>\n");
    return 2;
  }
  const QString obrazek = QString::fromLocal8Bit(argv[1]);

  QTemporaryDir koren(QDir::tempPath() + QStringLiteral("/varkona-XXXXXX"));
  QDir slozka(koren.path());
  slozka.mkdir(QStringLiteral("Měření 2026"));
  slozka.cd(QStringLiteral("Měření 2026"));
  slozka.mkdir(QStringLiteral("Zakázky"));
  const QDateTime cas(QDate(2026, 12, 12), QTime(19, 53, 30));
  Vytvor(slozka, QStringLiteral("body Říčany.txt"),
         "1001 50.0870000 14.4210000 250.000\r\n1002 49.1951000 16.6068000 240.500\r\n"
         "1003 49.8209000 18.2625000 260.250\r\n1004 50.7663000 15.0543000 380.000\r\n"
         "1005 48.9747000 14.4743000 420.750\r\n1006 49.7475000 13.3776000 310.000\r\n"
         "1007 50.2092000 15.8328000 235.000\r\n1008 49.5938000 17.2509000 219.000\r\n",
         0, cas);
  Vytvor(slozka, QStringLiteral("Plzeň S-JTSK.txt"), {}, 185, cas.addDays(-3));
  Vytvor(slozka, QStringLiteral("hranice parcel.txt"), {}, 250388, cas.addSecs(-7200));
  Vytvor(slozka, QStringLiteral("zaměření.txt"), {}, 4812731, cas.addDays(-40));

  Aplikace aplikace;
  aplikace.NastavTitulek("Varkona");
  VytvorOknaProgramu(aplikace);

  bool ulozeno = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* seznam = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    dialog->setDirectory(slozka.path());
    dialog->selectFile(slozka.filePath(QStringLiteral("body Říčany.txt")));
    if (seznam) {
      Cekej([&] {
        const QAbstractItemModel* model = seznam->model();
        const QModelIndex koren = seznam->rootIndex();
        if (model->rowCount(koren) != 5) return false;
        for (int r = 0; r < 5; ++r)
          if (model->index(r, 2, koren).data().toString().isEmpty()) return false;
        return true;
      });
    }
    // The columns open once the folder is read; let them, and the paint.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ulozeno = dialog->grab().save(obrazek);
    dialog->reject();
  });
  Form1->Button1Click();
  if (!ulozeno) {
    std::fprintf(stderr, "snimek_dialogu_souboru: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
