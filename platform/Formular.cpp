#include "platform/Formular.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardPaths>

#include "platform/Aplikace.h"
#include "platform/SledovaniKlaves.h"
#include "platform/Platforma.h"
#include "platform/VlastnikOken.h"

namespace {

// Tahoma from the system's fonts, else Wine's free Tahoma (Debian's
// fonts-wine, outside the folders fontconfig searches), which has the same
// character widths, so that the windows laid out for Tahoma fit. Wine's bold
// face draws strokes no heavier than the regular one; without it Qt
// emboldens the regular face, which reads as bold.
bool NajdiTahomu() {
  const QString tahoma = QStringLiteral("Tahoma");
  if (QFontDatabase::families().contains(tahoma)) return true;
  const QString cesta = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("wine/fonts/tahoma.ttf"));
  if (cesta.isEmpty()) return false;
  const int id = QFontDatabase::addApplicationFont(cesta);
  return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(tahoma);
}

}  // namespace

QFont PismoOken(int pixelu, bool tucne, bool podtrzene) {
  static const bool ma_tahomu = NajdiTahomu();
  QFont pismo = ma_tahomu ? QFont(QStringLiteral("Tahoma"))
                          : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (!ma_tahomu) pismo.setStyleHint(QFont::SansSerif);
  pismo.setPixelSize(pixelu);
  pismo.setBold(tucne);
  pismo.setUnderline(podtrzene);
  return pismo;
}

void NastavPismo(QWidget* ovladac, int pixelu, bool tucne, bool podtrzene) {
  ovladac->setFont(PismoOken(pixelu, tucne, podtrzene));
}

Formular::Formular(const std::string& titulek, int sirka, int vyska, Umisteni umisteni)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      umisteni_(umisteni) {
  setWindowTitle(QString::fromStdString(titulek));
  setFont(PismoOken());
  setFixedSize(sirka, vyska);
  qApp->installEventFilter(this);
  // Before the key preview: a held key is previewed once.
  SledujKlavesy();
  HlidejBlokovanaOkna();
}

Formular::~Formular() {
  if (smycka_) smycka_->quit();
}

void Formular::Vytvoren() { Bezpecne(PriVytvoreni); }

void Formular::Zobraz() {
  Umisti();
  Aplikace* aplikace = Aplikace::Aktualni();
  Formular* hlavni = aplikace ? aplikace->HlavniFormular() : nullptr;
  // Every window but the main one belongs to the window it opens over, so
  // that the desktop keeps it in front of that window and, while it blocks
  // it, gives it the keys when that window is clicked.
  const bool patri = hlavni != this;
  if (patri) {
    create();
    NastavVlastnika(*this, OknoNad(*this, hlavni));
  }
  show();
  if (patri) OznamVlastnikaX(*this);
  activateWindow();
}

void Formular::ZobrazModalne() { AktualniPlatforma().UkazModalne(*this); }

void Formular::Zavri() { close(); }

void Formular::CekejModalne() {
  setWindowModality(Qt::ApplicationModal);
  Zobraz();
  if (isVisible()) {
    QEventLoop smycka;
    QEventLoop* vnejsi = smycka_;
    smycka_ = &smycka;
    smycka.exec(QEventLoop::DialogExec);
    smycka_ = vnejsi;
  }
  setWindowModality(Qt::NonModal);
}

void Formular::Umisti() {
  QRect kolem;
  Formular* hlavni = Aplikace::Aktualni() ? Aplikace::Aktualni()->HlavniFormular() : nullptr;
  if (umisteni_ == Umisteni::StredHlavnihoOkna && hlavni && hlavni != this && hlavni->isVisible()) {
    kolem = hlavni->frameGeometry();
  } else if (QScreen* obrazovka = screen() ? screen() : QGuiApplication::primaryScreen()) {
    kolem = obrazovka->availableGeometry();
  }
  if (kolem.isValid()) move(kolem.center() - QPoint(width() / 2, height() / 2));
}

void Formular::showEvent(QShowEvent* udalost) {
  QWidget::showEvent(udalost);
  if (!udalost->spontaneous()) Bezpecne(PriZobrazeni);
}

void Formular::closeEvent(QCloseEvent* udalost) {
  Bezpecne(PriZavreni);
  udalost->accept();
  if (smycka_) smycka_->quit();
  Aplikace* aplikace = Aplikace::Aktualni();
  if (aplikace && aplikace->HlavniFormular() == this) aplikace->Ukonci();
}

bool Formular::eventFilter(QObject* cil, QEvent* udalost) {
  if (udalost->type() != QEvent::KeyPress || !nahled_klaves_ || !PriKlavese) return false;
  auto* ovladac = qobject_cast<QWidget*>(cil);
  if (!ovladac || ovladac->window() != this) return false;
  // A key the focused control leaves unused travels on to its parents and
  // passes this filter once for each of them; it is previewed once, when it
  // reaches the control that has the focus (the window itself when none has).
  QWidget* zamereny = focusWidget() ? focusWidget() : this;
  if (ovladac != zamereny) return false;
  auto* klavesa = static_cast<QKeyEvent*>(udalost);
  Bezpecne([&] { PriKlavese(klavesa->key(), klavesa->modifiers()); });
  return false;  // the focused control gets the key afterwards
}
