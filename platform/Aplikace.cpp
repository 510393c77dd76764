#include "platform/Aplikace.h"

#include <signal.h>

#include <clocale>
#include <exception>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "core/Chyby.h"
#include "platform/Platforma.h"

namespace {

Aplikace* aktualni = nullptr;

}  // namespace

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
    // With no window of the program active (the user clicked elsewhere),
    // the report still belongs to the program's window in front of the rest.
    QWidget* nad = QApplication::activeWindow();
    if (nad == nullptr) nad = QApplication::activeModalWidget();
    if (nad == nullptr && aktualni != nullptr && aktualni->HlavniFormular() != nullptr &&
        aktualni->HlavniFormular()->isVisible())
      nad = aktualni->HlavniFormular();
    AktualniPlatforma().Zprava(nad, text, titulek);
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
  // Qt's file dialogs keep their last folder, history, side bar and columns
  // in the user's QtProject.conf, written as each closes and read as the next
  // opens: the program keeps no settings between runs, and a dialog should
  // not open where another Qt program left off. Nothing can be created under
  // /dev/null, so Qt's settings are neither read nor written, and silently.
  // Set before any dialog, and for good: Qt cannot tell where they were kept.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/varkona"));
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
