#include "platform/SledovaniKlaves.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/VlastnikOken.h"

namespace {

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

// Whether a modal window blocks the window, so that Qt drops every key the
// display gives it.
bool Blokovane(const QWidget* okno) { return Blokuje(QApplication::activeModalWidget(), okno); }

// Which keys the X server has down now, or nothing without an X11 display.
std::optional<KlavesyDole> KlavesyDoleX() {
  xcb_connection_t* spojeni = SpojeniX();
  if (spojeni == nullptr) return std::nullopt;
  xcb_query_keymap_reply_t* odpoved = xcb_query_keymap_reply(spojeni, xcb_query_keymap(spojeni), nullptr);
  if (odpoved == nullptr) return std::nullopt;
  KlavesyDole dole;
  std::copy(std::begin(odpoved->keys), std::end(odpoved->keys), dole.begin());
  std::free(odpoved);
  return dole;
}

ZjisteniKlaves zjisteni_klaves = KlavesyDoleX;

// The action key on an X key code as the display's keyboard map has it, for
// a key that Qt has not delivered yet: 0 for any other key or without an
// X11 display.
int KlicZX(unsigned char kod) {
  xcb_connection_t* spojeni = SpojeniX();
  if (spojeni == nullptr) return 0;
  xcb_get_keyboard_mapping_reply_t* odpoved =
      xcb_get_keyboard_mapping_reply(spojeni, xcb_get_keyboard_mapping(spojeni, kod, 1), nullptr);
  if (odpoved == nullptr) return 0;
  const xcb_keysym_t symbol =
      xcb_get_keyboard_mapping_keysyms_length(odpoved) > 0 ? xcb_get_keyboard_mapping_keysyms(odpoved)[0] : 0;
  std::free(odpoved);
  constexpr xcb_keysym_t kReturn = 0xff0d, kEnter = 0xff8d, kEscape = 0xff1b, kF1 = 0xffbe, kF35 = 0xffe0;
  if (symbol == kReturn) return Qt::Key_Return;
  if (symbol == kEnter) return Qt::Key_Enter;
  if (symbol == kEscape) return Qt::Key_Escape;
  if (symbol >= kF1 && symbol <= kF35) return Qt::Key_F1 + static_cast<int>(symbol - kF1);
  return 0;
}

KlicKodu klic_kodu = KlicZX;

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
    // The top bit marks an event another client sent (XSendEvent).
    const bool poslana = (udalost->response_type & 0x80) != 0;
    const int typ = udalost->response_type & 0x7f;
    if (typ == XCB_FOCUS_IN) {
      const auto* fokus = static_cast<const xcb_focus_in_event_t*>(zprava);
      if (!poslana && fokus->detail != XCB_NOTIFY_DETAIL_POINTER) FokusZpet();
      return false;
    }
    if (typ != XCB_KEY_PRESS && typ != XCB_KEY_RELEASE) return false;
    const auto* klavesa = static_cast<const xcb_key_press_event_t*>(zprava);
    QWidget* okno = QWidget::find(klavesa->event);
    Nahlasena(typ == XCB_KEY_PRESS, klavesa->detail, klavesa->time, poslana || klavesa->time == 0,
              okno ? okno->window() : nullptr);
    return false;  // Qt goes on with the event as ever
  }

 protected:
  bool eventFilter(QObject* cil, QEvent* udalost) override {
    if (udalost->type() == QEvent::WindowBlocked) {
      // Keys already reported for the window that Qt has still to deliver
      // will be dropped.
      Naplanuj();
      return false;
    }
    if (udalost->type() != QEvent::KeyPress && udalost->type() != QEvent::KeyRelease) return false;
    auto* klavesa = static_cast<QKeyEvent*>(udalost);
    // Our own, given to a modal window or sent unmarked: it counted when it
    // was reported.
    if (klavesa == predavana_) return false;
    Verdikt verdikt;
    if (cil->isWindowType()) {
      // Qt's own key events reach the window before the control; the event
      // takes its report here, once.
      verdikt = Vezmi(*klavesa);
      rozpracovana_ = {klavesa, verdikt};
      if (!verdikt.predana) return false;
    } else {
      if (!cil->isWidgetType() || !PrvniPrijemce(static_cast<QWidget*>(cil))) return false;
      if (rozpracovana_.udalost == klavesa) {
        verdikt = rozpracovana_.verdikt;
        rozpracovana_ = {};
      } else {
        verdikt = Vezmi(*klavesa);
      }
      // A press counts once, where it arrives first. The display's reports
      // tell which presses repeat; Qt's mark tells only for a press that
      // carries no time of the server.
      const bool akce = klavesa->type() == QEvent::KeyPress && SpoustiAkci(klavesa->key());
      const bool pocita = !akce || (verdikt.pocita && (verdikt.casovana || !klavesa->isAutoRepeat()));
      if (pocita && !verdikt.predana) {
        if (!akce || !klavesa->isAutoRepeat()) return false;
        // Qt marks every press of a key a repeat from its last repeat on
        // until Qt reads a release of the key, which never comes for one
        // released in another program's window: the press acts unmarked,
        // for a button that Enter presses only unmarked too.
        QKeyEvent neopakovana(klavesa->type(), klavesa->key(), klavesa->modifiers(), klavesa->nativeScanCode(),
                              klavesa->nativeVirtualKey(), klavesa->nativeModifiers(), klavesa->text(), false,
                              static_cast<quint16>(klavesa->count()), klavesa->device());
        neopakovana.setTimestamp(klavesa->timestamp());
        PosliVlastni(cil, neopakovana);
      }
    }
    // Swallowed: a press that does not count, a key that already acted in
    // a modal window (which Qt delivers late once its window is no longer
    // blocked), or Qt's marked event of a press that went on unmarked.
    // Accepted, so that no parent gets it either.
    klavesa->accept();
    return true;
  }

 private:
  // What the display reported of a key: a press or a release.
  struct Hlaseni {
    std::uint64_t poradi = 0;  // the display's reports in order, from 1 (0: none)
    bool stisk = false;
    quint32 cas = 0;       // X time, for Qt's event of it to find it by
    bool pocita = false;   // a press that counts
    bool videna = false;   // Qt's event of it has reached a window
    bool predana = false;  // given to a modal window in place of the window Qt dropped it for
    bool blokovane = false;  // a modal window blocked its window when it was reported
    bool casovana = false;   // at a time of the server, not sent by another program
    QPointer<QWidget> okno;  // the window the display gave it to
  };

  // What the display said of one key (an X key code).
  struct Klavesa {
    bool dole = false;
    quint32 stisk = 0;     // X time of the last press
    quint32 uvolneni = 0;  // X time of the last release
    bool uvolnena = false;  // a release has been seen at a known time
    // The last reports; Qt may deliver a few of them late.
    std::array<Hlaseni, 16> hlaseni{};
    std::size_t dalsi = 0;
    // The key as Qt last delivered it, for a press given to a modal window.
    int klic = 0;
    bool numericka = false;
    QString text;
    // Where a press given to a modal window went, for its release.
    QPointer<QWidget> prijemce;
    std::uint64_t predany_stisk = 0;
  };

  struct Verdikt {
    bool pocita = true;
    bool predana = false;
    bool casovana = false;
  };

  // X times are milliseconds that wrap around after 49 days.
  static quint32 Od(quint32 pred, quint32 po) { return po - pred; }

  void Nahlasena(bool stisk, quint8 kod, quint32 cas, bool bez_casu, QWidget* okno) {
    Klavesa& k = klavesy_[kod];
    Hlaseni h;
    h.poradi = ++poradi_;
    h.stisk = stisk;
    h.cas = cas;
    h.okno = okno;
    h.blokovane = Blokovane(okno);
    h.casovana = !bez_casu;
    if (bez_casu) {
      // Another program's key (xdotool key --window) carries no time of the
      // server: it tells nothing of the key's real presses and releases,
      // and its press counts unless Qt marks it as a repeat.
      h.pocita = stisk;
    } else if (stisk) {
      // A press while the key is down is a repeat (the server's detectable
      // repeat), unless the key has been quiet for long; a press at the time
      // of its own release is the second half of a repeat.
      h.pocita = k.dole ? Od(k.stisk, cas) > kZapomenuti : !(k.uvolnena && Od(k.uvolneni, cas) <= kOpakovani);
      k.dole = true;
      k.stisk = cas;
    } else {
      k.dole = false;
      k.uvolnena = true;
      k.uvolneni = cas;
    }
    k.hlaseni[k.dalsi] = h;
    k.dalsi = (k.dalsi + 1) % k.hlaseni.size();
    if (okno != nullptr && (stisk ? h.pocita : k.prijemce != nullptr)) Naplanuj();
  }

  // A window of the program has the focus again: a key it believes down
  // that the server has up was released in another program's window.
  void FokusZpet() {
    const std::optional<KlavesyDole> dole = zjisteni_klaves ? zjisteni_klaves() : std::nullopt;
    if (!dole) return;
    for (std::size_t kod = 0; kod < klavesy_.size(); ++kod) {
      Klavesa& k = klavesy_[kod];
      if (k.dole && ((*dole)[kod / 8] & (1u << (kod % 8))) == 0) {
        k.dole = false;
        k.uvolnena = false;  // at a time unknown
      }
    }
  }

  // Qt's event of a report: the oldest one of that key, kind and time that
  // no event has taken yet (two presses may share one time).
  Verdikt Vezmi(const QKeyEvent& udalost) {
    const quint32 kod = udalost.nativeScanCode();
    if (kod == 0 || kod >= klavesy_.size()) return {};  // not from the display
    Klavesa& k = klavesy_[kod];
    const bool stisk = udalost.type() == QEvent::KeyPress;
    if (stisk) {
      k.klic = udalost.key();
      k.numericka = udalost.modifiers().testFlag(Qt::KeypadModifier);
      k.text = udalost.text();
    }
    Hlaseni* nalezene = nullptr;
    for (Hlaseni& h : k.hlaseni) {
      if (h.poradi != 0 && !h.videna && h.stisk == stisk && h.cas == static_cast<quint32>(udalost.timestamp()) &&
          (nalezene == nullptr || h.poradi < nalezene->poradi)) {
        nalezene = &h;
      }
    }
    if (nalezene == nullptr) return {};
    nalezene->videna = true;
    videno_ = std::max(videno_, nalezene->poradi);
    return {nalezene->pocita, nalezene->predana, nalezene->casovana};
  }

  void Naplanuj() {
    if (naplanovano_) return;
    naplanovano_ = true;
    QMetaObject::invokeMethod(this, [this] { Predej(); }, Qt::QueuedConnection);
  }

  // Whether Qt drops the report for good, where it would have acted: a
  // counted press of an action key (or the release of one given on) for a
  // window that a modal window blocks. Not one that Qt went past while its
  // window still took keys: that one Qt delivered or something else took.
  bool KPredani(std::size_t kod, const Hlaseni& h) {
    Klavesa& k = klavesy_[kod];
    if (h.poradi == 0 || h.videna || h.predana || !Blokovane(h.okno)) return false;
    if (!h.blokovane && h.poradi < videno_) return false;
    if (!h.stisk) {
      // Once the key is up: not the release half of a repeat.
      return k.prijemce != nullptr && h.poradi > k.predany_stisk &&
             h.poradi == k.hlaseni[(k.dalsi + k.hlaseni.size() - 1) % k.hlaseni.size()].poradi;
    }
    if (!h.pocita) return false;
    if (k.klic == 0) {
      // Not yet delivered: the display's keyboard map tells (-1: no action key).
      k.klic = klic_kodu ? klic_kodu(static_cast<unsigned char>(kod)) : 0;
      if (k.klic == 0) k.klic = -1;
      k.numericka = k.klic == Qt::Key_Enter;
      k.text = k.klic == Qt::Key_Return || k.klic == Qt::Key_Enter ? QStringLiteral("\r")
               : k.klic == Qt::Key_Escape                          ? QString(QChar(0x1b))
                                                                   : QString();
    }
    return SpoustiAkci(k.klic);
  }

  // Gives the keys that a modal window kept from their window to that modal
  // window's focused control, in the order the display reported them: a key
  // typed ahead of a window that a key opened acts there.
  void Predej() {
    naplanovano_ = false;
    rozpracovana_ = {};
    for (;;) {
      std::size_t kod = 0;
      Hlaseni* nejstarsi = nullptr;
      for (std::size_t i = 0; i < klavesy_.size(); ++i) {
        for (Hlaseni& h : klavesy_[i].hlaseni) {
          if ((nejstarsi == nullptr || h.poradi < nejstarsi->poradi) && KPredani(i, h)) {
            nejstarsi = &h;
            kod = i;
          }
        }
      }
      if (nejstarsi == nullptr) return;
      Klavesa& k = klavesy_[kod];
      nejstarsi->predana = true;
      QWidget* prijemce = k.prijemce;
      if (nejstarsi->stisk) {
        QWidget* modalni = QApplication::activeModalWidget();
        prijemce = modalni->focusWidget() ? modalni->focusWidget() : modalni;
        k.prijemce = prijemce;
        k.predany_stisk = nejstarsi->poradi;
      } else {
        k.prijemce = nullptr;
      }
      QKeyEvent udalost(nejstarsi->stisk ? QEvent::KeyPress : QEvent::KeyRelease, k.klic,
                        k.numericka ? Qt::KeypadModifier : Qt::NoModifier, static_cast<quint32>(kod), 0, 0, k.text);
      udalost.setTimestamp(nejstarsi->cas);
      PosliVlastni(prijemce, udalost);
    }
  }

  // Sends a key event of our own, which this filter lets pass.
  void PosliVlastni(QObject* prijemce, QKeyEvent& udalost) {
    const QKeyEvent* predchozi = predavana_;
    predavana_ = &udalost;
    QApplication::sendEvent(prijemce, &udalost);
    predavana_ = predchozi;
  }

  std::array<Klavesa, 256> klavesy_{};
  std::uint64_t poradi_ = 0;
  std::uint64_t videno_ = 0;  // the latest report that Qt delivered
  bool naplanovano_ = false;
  const QKeyEvent* predavana_ = nullptr;
  // Qt's event on its way from the window to the control.
  struct {
    const QKeyEvent* udalost = nullptr;
    Verdikt verdikt;
  } rozpracovana_;
};

}  // namespace

ZjisteniKlaves NastavZjisteniKlaves(ZjisteniKlaves zjisteni) {
  return std::exchange(zjisteni_klaves, std::move(zjisteni));
}

KlicKodu NastavKlicKodu(KlicKodu klic) { return std::exchange(klic_kodu, std::move(klic)); }

void SledujKlavesy() {
  static QPointer<StavKlaves> stav;
  if (!stav) stav = new StavKlaves(qApp);  // the application deletes it
  // The filter installed last runs first; installing it again moves it there.
  qApp->installEventFilter(stav);
}
