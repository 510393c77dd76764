// The program block: the application, its five windows and the message loop.
#include <QApplication>

#include "platform/Aplikace.h"
#include "ui/main.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  Aplikace Application;
  Application.NastavTitulek("Varkona");
  VytvorOknaProgramu(Application);
  return Application.Spust();
}
