#include "platform/Aplikace.h"

#include <signal.h>

#include <array>
#include <clocale>
#include <exception>

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include "core/Chyby.h"
#include "platform/Platforma.h"

namespace {

Aplikace* aktualni = nullptr;

// A key's release and its press again closer than this (ms) are one repeat:
// X11 gives a repeat's release and press one time, and no hand lets go of a
// key and presses it again so fast.
constexpr quint32 kOpakovani = 10;
// A key down whose last press lies longer back (ms) was released unseen, in
// another program's window: while a key is held, its repeats follow each
// other far faster.
constexpr quint32 kZapomenuti = 1000;

// The keys that run actions: they confirm, cancel or press a button.
bool SpoustiAkci(int klic) {
  return klic == Qt::Key_Return || klic == Qt::Key_Enter || klic == Qt::Key_Escape ||
         (klic >= Qt::Key_F1 && klic <= Qt::Key_F35);
}

// True for the widget a key event reaches first (the one Qt sends it to;
// a key the widget leaves unused then goes on to its parents): the widget
// that grabs the keyboard, else the focused widget of its window, else the
// window itself.
bool PrvniPrijemce(const QWidget* ovladac) {
  if (const QWidget* lapac = QWidget::keyboardGrabber()) return ovladac == lapac;
  const QWidget* okno = ovladac->window();
  return ovladac == (okno->focusWidget() ? okno->focusWidget() : okno);
}

// The key tracking of SledujKlavesy. The X server's key events are read as
// they come from the display, before Qt routes them: Qt drops a key event
// meant for a window that a modal one blocks, or for no window at all, and
// the release of a tapped key that opened a window goes there more often
// than not. X times are the server's, so a repeat's release and press keep
// their one time however late the program reads them.
class StavKlaves : public QObject, public QAbstractNativeEventFilter {
 public:
  // A native event filter takes itself off the event dispatcher when deleted.
  explicit StavKlaves(QObject* rodic) : QObject(rodic) { qApp->installNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& druh, void* zprava, qintptr*) override {
    if (druh != "xcb_generic_event_t") return false;
    const auto* udalost = static_cast<const xcb_generic_event_t*>(zprava);
    // The top bit marks an event another client sent; it is a key all the same.
    const int typ = udalost->response_type & 0x7f;
    if (typ != XCB_KEY_PRESS && typ != XCB_KEY_RELEASE) return false;
    const auto* klavesa = static_cast<const xcb_key_press_event_t*>(zprava);
    if (typ == XCB_KEY_PRESS) {
      Stisknuta(klavesa->detail, klavesa->time);
    } else {
      Klavesa& k = klavesy_[klavesa->detail];
      k.dole = false;
      k.uvolnena = true;
      k.uvolneni = klavesa->time;
    }
    return false;  // Qt goes on with the event as ever
  }

 protected:
  bool eventFilter(QObject* cil, QEvent* udalost) override {
    if (udalost->type() != QEvent::KeyPress || !cil->isWidgetType()) return false;
    auto* klavesa = static_cast<QKeyEvent*>(udalost);
    // A press counts once, where it arrives first.
    if (!SpoustiAkci(klavesa->key()) || !PrvniPrijemce(static_cast<QWidget*>(cil))) return false;
    if (Pocita(*klavesa)) return false;
    // Accepted, so that no parent gets it either.
    klavesa->accept();
    return true;
  }

 private:
  // What the display said of one key (an X key code).
  struct Klavesa {
    bool dole = false;
    quint32 stisk = 0;     // X time of the last press
    quint32 uvolneni = 0;  // X time of the last release
    bool uvolnena = false;  // a release has been seen at all
    // The last presses, each with whether it counts, for Qt's event of it
    // to find by its time; Qt may deliver a few of them late.
    struct Stisk {
      bool znamy = false;
      quint32 cas = 0;
      bool pocita = false;
    };
    std::array<Stisk, 8> stisky{};
    std::size_t dalsi = 0;
  };

  // X times are milliseconds that wrap around after 49 days.
  static quint32 Od(quint32 pred, quint32 po) { return po - pred; }

  void Stisknuta(quint8 kod, quint32 cas) {
    Klavesa& k = klavesy_[kod];
    // A press while the key is down is a repeat (the server's detectable
    // repeat), unless the key has been quiet for long; a press at the time
    // of its own release is the second half of a repeat.
    const bool pocita = k.dole ? Od(k.stisk, cas) > kZapomenuti
                               : !(k.uvolnena && Od(k.uvolneni, cas) <= kOpakovani);
    k.dole = true;
    k.stisk = cas;
    k.stisky[k.dalsi] = {true, cas, pocita};
    k.dalsi = (k.dalsi + 1) % k.stisky.size();
  }

  // Whether a press reaching the windows counts: never one that Qt marks as
  // a repeat, and one the display reported only when the display says so.
  // A press the display did not report (another window system, a press made
  // by the program) counts unless marked.
  bool Pocita(const QKeyEvent& stisk) const {
    if (stisk.isAutoRepeat()) return false;
    const quint32 kod = stisk.nativeScanCode();
    if (kod == 0 || kod >= klavesy_.size()) return true;
    // The newest first: a press is looked for soon after it was reported.
    const Klavesa& k = klavesy_[kod];
    for (std::size_t i = 1; i <= k.stisky.size(); ++i) {
      const Klavesa::Stisk& s = k.stisky[(k.dalsi + k.stisky.size() - i) % k.stisky.size()];
      if (s.znamy && s.cas == static_cast<quint32>(stisk.timestamp())) return s.pocita;
    }
    return true;
  }

  std::array<Klavesa, 256> klavesy_{};
};

}  // namespace

void SledujKlavesy() {
  static QPointer<StavKlaves> stav;
  if (!stav) stav = new StavKlaves(qApp);  // the application deletes it
  // The filter installed last runs first; installing it again moves it there.
  qApp->installEventFilter(stav);
}

void IgnorujSignalLimituVelikosti() {
  struct sigaction ignoruj {};
  ignoruj.sa_handler = SIG_IGN;
  sigemptyset(&ignoruj.sa_mask);
  ::sigaction(SIGXFSZ, &ignoruj, nullptr);
}

void HlasChybu(const std::string& text) noexcept {
  // While a report is open, Qt keeps processing events (a repaint among
  // them); an error they raise again would stack reports without end.
  static bool hlasi = false;
  if (hlasi) return;
  hlasi = true;
  try {
    std::string titulek = aktualni ? aktualni->Titulek() : std::string();
    if (titulek.empty()) titulek = QCoreApplication::applicationName().toStdString();
    AktualniPlatforma().Zprava(QApplication::activeWindow(), text, titulek);
  } catch (...) {
    // The report itself failed (no memory, a broken platform): there is
    // nobody left to tell, and throwing on would cross a Qt frame.
  }
  hlasi = false;
}

void Bezpecne(const std::function<void()>& akce) noexcept {
  if (!akce) return;
  try {
    akce();
  } catch (const std::exception& chyba) {
    // Our own errors carry their texts; a library's (std::bad_alloc) would
    // tell the user nothing.
    HlasChybu(TextChyby(chyba));
  } catch (...) {
    HlasChybu("Neznámá chyba");
  }
}

Aplikace::Aplikace()
    : preklad_qt_(std::make_unique<QTranslator>()),
      doplnek_qt_(std::make_unique<QTranslator>()),
      puvodni_jazyk_(std::make_unique<QLocale>()),
      puvodni_pismo_(std::make_unique<QFont>(QApplication::font())),
      predchozi_(aktualni) {
  std::setlocale(LC_NUMERIC, "C");
  if (preklad_qt_->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(preklad_qt_.get());
  }
  // The texts Qt's Czech translation lacks, built into the program.
  if (doplnek_qt_->load(QStringLiteral(":/preklady/doplnek_qt_cs.qm"))) {
    QCoreApplication::installTranslator(doplnek_qt_.get());
  }
  // Qt's own windows take the Czech names of file types from it. Qt writes
  // no number of ours: number text stays the program's own.
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  // Qt's own windows are windows of their own, which take the application's
  // font, not that of the window they open over.
  QApplication::setFont(PismoOken());
  aktualni = this;
}

Aplikace::~Aplikace() {
  while (!formulare_.empty()) {
    zapomenuti_.back()();
    zapomenuti_.pop_back();
    formulare_.pop_back();
  }
  QApplication::setFont(*puvodni_pismo_);
  QLocale::setDefault(*puvodni_jazyk_);
  QCoreApplication::removeTranslator(doplnek_qt_.get());
  QCoreApplication::removeTranslator(preklad_qt_.get());
  aktualni = predchozi_;
}

Aplikace* Aplikace::Aktualni() { return aktualni; }

void Aplikace::NastavTitulek(const std::string& titulek) {
  titulek_ = titulek;
  QCoreApplication::setApplicationName(QString::fromStdString(titulek));
}

void Aplikace::Prijmi(std::unique_ptr<Formular> formular, std::function<void()> zapomen) {
  Formular* f = formular.get();
  formulare_.push_back(std::move(formular));
  zapomenuti_.push_back(std::move(zapomen));
  f->Vytvoren();
  if (f == HlavniFormular()) f->Zobraz();
}

int Aplikace::Spust() {
  if (ukoncena_ || !HlavniFormular() || !HlavniFormular()->isVisible()) return 0;
  bezi_ = true;
  const int kod = QApplication::exec();
  bezi_ = false;
  return kod;
}

void Aplikace::Ukonci() {
  ukoncena_ = true;
  // Outside the message loop Qt would remember the request and end the
  // next loop of any kind at once, a modal one included.
  if (bezi_) QCoreApplication::exit(0);
}
