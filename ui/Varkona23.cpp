// The program block: the application, its five windows and the message loop.
#include <QApplication>

#include "platform/Aplikace.h"
#include "ui/main.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  Aplikace Application;
  Application.NastavTitulek("Varkona");
  // The main window fills the parameter and precision sets at its creation;
  // the settings and precision dialogs copy them at theirs.
  Application.VytvorFormular(Form1);
  return Application.Spust();
}
