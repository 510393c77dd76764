// Development tool: starts the program's windows as the program does and
// saves a picture of the main window, e.g. for the README:
//   xvfb-run -s "-screen 0 1024x768x24" build/ui/snimek_okna docs/main-window.png
#include <cstdio>

#include <QApplication>
#include <QPixmap>

#include "platform/Aplikace.h"
#include "ui/main.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: snimek_okna <picture.png>\n");
    return 2;
  }
  Aplikace aplikace;
  aplikace.NastavTitulek("Varkona");
  VytvorOknaProgramu(aplikace);
  // Let the window be laid out and painted once before it is grabbed.
  QCoreApplication::processEvents();
  if (!Form1->grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "snimek_okna: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
