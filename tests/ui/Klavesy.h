// Key events for tests, sent as the window system sends them: a key held
// down repeats its press, with Qt's repeat flag or without it, and under X11
// the display reports every press and release before Qt routes it, and which
// keys are down when a window of the program gets the focus.
#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <set>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/SledovaniKlaves.h"

// The text Qt gives a key event of the key.
inline QString TextKlavesy(int klic) {
  if (klic == Qt::Key_Return || klic == Qt::Key_Enter) return QStringLiteral("\r");
  if (klic == Qt::Key_Escape) return QChar(0x1b);
  if (klic == Qt::Key_Backspace) return QChar(0x08);
  if (klic >= Qt::Key_A && klic <= Qt::Key_Z) return QChar(klic - Qt::Key_A + 'a');
  return {};
}

// Sends a press or a release of the key to the control, with Qt's repeat
// flag and the event's time (ms; 0: not known, as in QTest's events), as a
// window system that reports nothing besides (no X11 display) would.
inline void PosliKlavesu(QWidget* ovladac, QEvent::Type druh, int klic, bool opakovani = false, quint64 cas = 0) {
  QKeyEvent udalost(druh, klic, Qt::NoModifier, TextKlavesy(klic), opakovani);
  udalost.setTimestamp(cas);
  QApplication::sendEvent(ovladac, &udalost);
}

// The same to the control that has the focus in the window (the window
// itself when none has), where a key the user presses goes.
inline void PosliDoOkna(QWidget* okno, QEvent::Type druh, int klic, bool opakovani = false) {
  PosliKlavesu(okno->focusWidget() ? okno->focusWidget() : okno, druh, klic, opakovani);
}

// The X key code of a key, as a PC keyboard has them.
inline quint8 KodX(int klic) {
  if (klic >= Qt::Key_F1 && klic <= Qt::Key_F10) return static_cast<quint8>(67 + (klic - Qt::Key_F1));
  switch (klic) {
    case Qt::Key_Escape: return 9;
    case Qt::Key_Backspace: return 22;
    case Qt::Key_Return: return 36;
    case Qt::Key_F11: return 95;
    case Qt::Key_F12: return 96;
    case Qt::Key_Enter: return 104;
    default: return 0;
  }
}

// The event loop goes on: what the application posted to itself runs, also
// within a handler of a posted event, where a nested processEvents would
// leave what was posted before it.
inline void DalsiKolo() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
}

// What an X11 display reports of a key, given to the application's native
// event filters as the X server's event is, at X time `cas` (ms), for the
// window of the control (none: a window not the program's). `poslana`: an
// event another program sent (XSendEvent, as xdotool key --window does),
// which carries the time 0.
inline void HlasDispleje(QEvent::Type druh, int klic, quint32 cas, QWidget* ovladac = nullptr, bool poslana = false) {
  // The display's keyboard map is a PC keyboard's (KodX), whatever keys the
  // tests before have shown Qt: a key the display reports is known by its
  // code alone, as under X11.
  static const bool mapa = [] {
    NastavKlicKodu([](unsigned char kod) {
      for (int k : {int{Qt::Key_Return}, int{Qt::Key_Enter}, int{Qt::Key_Escape}})
        if (KodX(k) == kod) return k;
      for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
        if (KodX(k) == kod) return k;
      return 0;
    });
    return true;
  }();
  (void)mapa;
  xcb_key_press_event_t udalost{};
  udalost.response_type = static_cast<quint8>((druh == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE) |
                                              (poslana ? 0x80 : 0));
  udalost.detail = KodX(klic);
  udalost.time = poslana ? 0 : cas;
  udalost.event = ovladac != nullptr ? static_cast<xcb_window_t>(ovladac->window()->winId()) : 0;
  qintptr vysledek = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &udalost, &vysledek);
}

// A window of the program gets the focus, with the keys given down on the
// keyboard (none given: the display is asked, which offscreen tells nothing).
inline void HlasFokusu(std::optional<std::vector<int>> dole) {
  ZjisteniKlaves puvodni;
  if (dole) {
    puvodni = NastavZjisteniKlaves([dole] {
      KlavesyDole mapa{};
      for (int klic : *dole) mapa[KodX(klic) / 8] |= static_cast<unsigned char>(1u << (KodX(klic) % 8));
      return std::optional<KlavesyDole>(mapa);
    });
  }
  xcb_focus_in_event_t udalost{};
  udalost.response_type = XCB_FOCUS_IN;
  udalost.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
  qintptr vysledek = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &udalost, &vysledek);
  if (dole) NastavZjisteniKlaves(std::move(puvodni));
}

// Qt's event of a key the display reported, with its key code and time.
inline void UdalostQt(QWidget* ovladac, QEvent::Type druh, int klic, quint32 cas, bool opakovani = false) {
  QKeyEvent udalost(druh, klic, Qt::NoModifier, KodX(klic), 0, 0, TextKlavesy(klic), opakovani);
  udalost.setTimestamp(cas);
  QApplication::sendEvent(ovladac, &udalost);
}

// A key under X11: the display's report, then Qt's event of it to the
// control (none: Qt drops it), with the key code and the time of the report.
inline void PosliKlavesuX(QWidget* ovladac, QEvent::Type druh, int klic, quint32 cas, bool opakovani = false) {
  HlasDispleje(druh, klic, cas, ovladac);
  if (ovladac != nullptr) UdalostQt(ovladac, druh, klic, cas, opakovani);
}

// A keyboard on an X11 display with a clock of its own, for the windows:
// each key goes to the control that has the focus in the window given.
class XKlavesnice {
 public:
  XKlavesnice() = default;
  XKlavesnice(const XKlavesnice&) = delete;
  XKlavesnice& operator=(const XKlavesnice&) = delete;
  // Lets go of the keys still down, a while later, where no window gets
  // them: the next keyboard starts at rest.
  ~XKlavesnice() {
    cas_ += 2000;
    for (int klic : dole_) HlasDispleje(QEvent::KeyRelease, klic, cas_);
  }

  // A press `za` ms after the last event.
  void Stiskni(QWidget* okno, int klic, quint32 za = 300) { Posli(okno, QEvent::KeyPress, klic, za); }
  // A release `za` ms after the last event.
  void Uvolni(QWidget* okno, int klic, quint32 za = 100) { Posli(okno, QEvent::KeyRelease, klic, za); }
  // A release that the display reports but Qt gives no control: one for a
  // window that a modal window blocks, which Qt's own routing drops, or
  // (null) one for a window already gone; the event loop then goes on.
  void UvolniMimo(QWidget* okno, int klic, quint32 za = 100) {
    cas_ += za;
    dole_.erase(klic);
    HlasDispleje(QEvent::KeyRelease, klic, cas_, okno);
    if (okno != nullptr) QTest::keyRelease(okno->windowHandle(), static_cast<Qt::Key>(klic));
    DalsiKolo();
  }
  // A press that the display reports for a window that a modal window
  // blocks, which Qt's own routing drops; the event loop then goes on.
  void StiskniMimo(QWidget* okno, int klic, quint32 za = 100) {
    cas_ += za;
    dole_.insert(klic);
    HlasDispleje(QEvent::KeyPress, klic, cas_, okno);
    DalsiKolo();
  }
  // A key the display reports for the window `za` ms after the last event,
  // which Qt delivers later (Doruc) or never; returns its time.
  quint32 Nahlas(QWidget* okno, QEvent::Type druh, int klic, quint32 za = 100) {
    cas_ += za;
    if (druh == QEvent::KeyPress) {
      dole_.insert(klic);
    } else {
      dole_.erase(klic);
    }
    HlasDispleje(druh, klic, cas_, okno);
    return cas_;
  }
  // Qt's event of a key reported at `cas`, to the control that has the
  // focus in the window.
  void Doruc(QWidget* okno, QEvent::Type druh, int klic, quint32 cas) {
    UdalostQt(okno->focusWidget() ? okno->focusWidget() : okno, druh, klic, cas);
  }
  // The key held on, its repeats coming every way X11 sends them: a press
  // alone, with and without Qt's repeat flag, and a release and a press at
  // one time, unmarked.
  void Drz(QWidget* okno, int klic) {
    for (bool opakovani : {true, false}) Posli(okno, QEvent::KeyPress, klic, 40, opakovani);
    for (int i = 0; i < 2; ++i) {
      Posli(okno, QEvent::KeyRelease, klic, 40);
      Posli(okno, QEvent::KeyPress, klic, 0);
    }
  }

 private:
  void Posli(QWidget* okno, QEvent::Type druh, int klic, quint32 za, bool opakovani = false) {
    cas_ += za;
    if (druh == QEvent::KeyPress) {
      dole_.insert(klic);
    } else {
      dole_.erase(klic);
    }
    PosliKlavesuX(okno->focusWidget() ? okno->focusWidget() : okno, druh, klic, cas_, opakovani);
  }
  // One clock for all tests: the application follows the keys across them.
  static inline quint32 cas_ = 100000;
  std::set<int> dole_;
};
