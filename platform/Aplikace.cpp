#include "platform/Aplikace.h"

#include <signal.h>

#include <clocale>
#include <exception>
#include <unordered_map>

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
// no hand lets go of a key and presses it again so fast.
constexpr quint64 kOpakovani = 10;
// A key down whose last press lies longer back (ms) was released unseen:
// while a key is held, its repeats follow each other far faster.
constexpr quint64 kZapomenuti = 1000;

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

// The key tracking of SledujKlavesy: an event filter of the application.
class StavKlaves : public QObject {
 public:
  explicit StavKlaves(QObject* rodic) : QObject(rodic) {}

 protected:
  bool eventFilter(QObject* cil, QEvent* udalost) override {
    const QEvent::Type druh = udalost->type();
    if ((druh != QEvent::KeyPress && druh != QEvent::KeyRelease) || !cil->isWidgetType()) return false;
    auto* klavesa = static_cast<QKeyEvent*>(udalost);
    // A key Qt cannot name cannot be told from another.
    if (klavesa->key() == 0 || klavesa->key() == Qt::Key_unknown) return false;
    // A release means the same wherever it arrives, as often as it passes.
    if (druh == QEvent::KeyRelease) {
      Uvolnena(*klavesa);
      return false;
    }
    // A press counts once, where it arrives first.
    if (!PrvniPrijemce(static_cast<QWidget*>(cil))) return false;
    if (Stisknuta(*klavesa) || !SpoustiAkci(klavesa->key())) return false;
    // Accepted, so that no parent gets it either.
    klavesa->accept();
    return true;
  }

 private:
  struct Klavesa {
    bool dole = false;
    quint64 stisk = 0;      // time of the last press (0: not known)
    quint64 uvolneni = 0;   // time of the last release (0: not known)
  };

  // True when b lies within `ms` after a (both times known).
  static bool Do(quint64 a, quint64 b, quint64 ms) { return a != 0 && b != 0 && b >= a && b - a <= ms; }
  // True when b lies more than `ms` after a (both times known).
  static bool PoVice(quint64 a, quint64 b, quint64 ms) { return a != 0 && b != 0 && b > a && b - a > ms; }

  // Marks the key down; true when the press counts.
  bool Stisknuta(const QKeyEvent& stisk) {
    Klavesa& k = klavesy_[stisk.key()];
    const quint64 cas = stisk.timestamp();
    const bool pocita =
        !stisk.isAutoRepeat() && (k.dole ? PoVice(k.stisk, cas, kZapomenuti) : !Do(k.uvolneni, cas, kOpakovani));
    k.dole = true;
    k.stisk = cas;
    return pocita;
  }

  void Uvolnena(const QKeyEvent& uvolneni) {
    // A repeat's release: the key is still held.
    if (uvolneni.isAutoRepeat()) return;
    Klavesa& k = klavesy_[uvolneni.key()];
    k.dole = false;
    k.uvolneni = uvolneni.timestamp();
  }

  std::unordered_map<int, Klavesa> klavesy_;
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
