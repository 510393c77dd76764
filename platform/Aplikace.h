// The application object: the program's title, the windows it owns, the
// message loop, the end of the program, the default error report and the
// keys held down.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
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
// application's title, modal over the active window. An error raised while
// a report is open is not reported again.
void HlasChybu(const std::string& text) noexcept;

// The first call of the program, before Qt starts threads of its own, for
// the whole process: a write beyond the file size limit (ulimit -f) then
// fails with EFBIG, which a save reports like any other failure, instead of
// the signal SIGXFSZ ending the program with the user's points.
void IgnorujSignalLimituVelikosti();

// Makes a key held down act once, in whatever window, and every press of a
// released key act. A held key repeats its press; Qt marks the repeats
// (isAutoRepeat), but not always: under X11 a repeat whose press has not
// arrived when its release is read comes as a release and a press of its
// own. So the application follows each key as the X server reports it, every
// press and release read from the display before Qt routes it (Qt drops
// those meant for a window that a modal one blocks, where the release of a
// key that opened the modal window often goes). A press of Enter, the
// keypad's Enter, Esc or a function key reaches the windows only for a key
// that was released since its last press, and not at the time of that
// release (within 10 ms: the two halves of one repeat); any other is
// swallowed. Qt's event of a press takes its own report, the oldest of that
// time not yet taken, so of two presses at one time the first acts. A
// window a key opened, a message box or a file dialog included, thus
// ignores that key until it is released, and a quick second press always
// acts. A key down whose last press lies more than a second back was
// released unseen, in another program's window; when a window of the
// program gets the focus, the display tells which keys are down, and every
// other key is taken as released. A press the display did not report
// (another window system), or one that another program sent (which carries
// no time of the server), is swallowed only when Qt marks it as a repeat,
// and tells nothing of the key's own presses. A press that acts, typed ahead
// of a modal window that opened since the display gave it to a window the
// modal one now blocks, goes to the modal window's focused control in place
// of being dropped (its release likewise); should Qt deliver it after all,
// late, that event is swallowed. Other keys pass as they come, so held keys
// repeat in text fields and lists. Installs the tracking on first use and
// puts it before the application's other event filters, the windows' key
// preview among them; needs a QApplication.
void SledujKlavesy();

// Which keys are down, a bit for each X key code (the X server's keymap).
using KlavesyDole = std::array<unsigned char, 32>;
// How the key tracking learns which keys are down when a window of the
// program gets the focus; nothing where no X11 display tells.
using ZjisteniKlaves = std::function<std::optional<KlavesyDole>()>;
// Sets how, by default asking the X server (tests give a keyboard of their
// own); returns the way it had.
ZjisteniKlaves NastavZjisteniKlaves(ZjisteniKlaves zjisteni);

// How the key tracking learns which key an X key code is, for a press that
// Qt has not delivered yet (Qt's key, 0 for a key that runs no action);
// nothing (0) where no X11 display tells.
using KlicKodu = std::function<int(unsigned char kod)>;
// Sets how, by default asking the X server's keyboard map (tests give a map
// of their own); returns the way it had.
KlicKodu NastavKlicKodu(KlicKodu klic);

class Aplikace {
 public:
  // Needs a QApplication. Sets the numeric locale back to "C", which Qt
  // replaced by the user's: number text never follows the locale. Qt's own
  // texts (file dialogs, message boxes, context menus) speak Czech whatever
  // the locale, from Qt's Czech translation where the system has it
  // (Debian's qt6-translations-l10n), else in English, and from the
  // program's own small catalogue for the texts Qt's lacks; Qt's default
  // locale is Czech and its default font the windows' font (PismoOken).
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
