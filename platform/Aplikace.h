// The application object: the program's title, the windows it owns, the
// message loop, the end of the program and the default error report.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Formular.h"

class QFont;
class QLocale;
class QTranslator;

// Runs an action of the user interface. An exception that escapes it is
// shown to the user by the default error report (a message box with the
// error's text, TextChyby, and the application's title) and the program goes on:
// no exception ever crosses a Qt frame. Every handler the layer calls runs
// through here.
void Bezpecne(const std::function<void()>& akce) noexcept;

// The default error report: the text in a message box titled with the
// application's title, modal over the active window (with none active, over
// the modal window in front, else the main window). An error raised while a
// report is open is not reported again.
void HlasChybu(const std::string& text) noexcept;

// The first call of the program, before Qt starts threads of its own, for
// the whole process: a write beyond the file size limit (ulimit -f) then
// fails with EFBIG, which a save reports like any other failure, instead of
// the signal SIGXFSZ ending the program with the user's points.
void IgnorujSignalLimituVelikosti();

class Aplikace {
 public:
  // Needs a QApplication. Sets the numeric locale back to "C", which Qt
  // replaced by the user's: number text never follows the locale. Qt's own
  // texts (file dialogs, message boxes, context menus) speak Czech whatever
  // the locale, from Qt's Czech translation where the system has it
  // (Debian's qt6-translations-l10n), else in English, and from the
  // program's own small catalogue for the texts Qt's lacks; Qt's default
  // locale is Czech and its default font the windows' font (PismoOken).
  // Qt's own settings (those of its file dialogs: last folder, history, side
  // bar, columns) are kept nowhere from then on, for the rest of the process.
  Aplikace();
  // Releases the windows, the last created first, and sets the pointers that
  // VytvorFormular filled back to null; gives Qt back the translations,
  // default locale and font it had before.
  ~Aplikace();
  Aplikace(const Aplikace&) = delete;
  Aplikace& operator=(const Aplikace&) = delete;

  // The application in use (the one most recently constructed), or null.
  static Aplikace* Aktualni();

  void NastavTitulek(const std::string& titulek);
  const std::string& Titulek() const { return titulek_; }

  // Creates a window of class T, stores it in `ukazatel` and runs its
  // creation event. The first window created is the main window: it is
  // shown right after its creation event, and closing it ends the program.
  template <class T>
  void VytvorFormular(T*& ukazatel) {
    auto formular = std::make_unique<T>();
    ukazatel = formular.get();
    Prijmi(std::move(formular), [&ukazatel] { ukazatel = nullptr; });
  }

  Formular* HlavniFormular() const { return formulare_.empty() ? nullptr : formulare_.front().get(); }

  // The message loop: runs until Ukonci or the main window is closed.
  // Returns the process's exit code.
  int Spust();

  // Tells the message loop (and every modal loop within it) to end.
  void Ukonci();
  bool Ukoncena() const { return ukoncena_; }

 private:
  void Prijmi(std::unique_ptr<Formular> formular, std::function<void()> zapomen);

  std::string titulek_;
  std::vector<std::unique_ptr<Formular>> formulare_;
  std::vector<std::function<void()>> zapomenuti_;
  std::unique_ptr<QTranslator> preklad_qt_;
  std::unique_ptr<QTranslator> doplnek_qt_;
  std::unique_ptr<QLocale> puvodni_jazyk_;
  std::unique_ptr<QFont> puvodni_pismo_;
  bool ukoncena_ = false;
  bool bezi_ = false;
  Aplikace* predchozi_ = nullptr;
};
