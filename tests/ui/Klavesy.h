// Key events for tests, sent as the window system sends them: a key held
// down repeats its press, with Qt's repeat flag or without it.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Sends a press or a release of the key to the control, with Qt's repeat
// flag and the event's time (ms; 0: not known, as in QTest's events).
inline void PosliKlavesu(QWidget* ovladac, QEvent::Type druh, int klic, bool opakovani = false, quint64 cas = 0) {
  QString text;
  if (klic == Qt::Key_Return || klic == Qt::Key_Enter) text = QStringLiteral("\r");
  if (klic == Qt::Key_Escape) text = QChar(0x1b);
  if (klic == Qt::Key_Backspace) text = QChar(0x08);
  if (klic >= Qt::Key_A && klic <= Qt::Key_Z) text = QChar(klic - Qt::Key_A + 'a');
  QKeyEvent udalost(druh, klic, Qt::NoModifier, text, opakovani);
  udalost.setTimestamp(cas);
  QApplication::sendEvent(ovladac, &udalost);
}

// The same to the control that has the focus in the window (the window
// itself when none has), where a key the user presses goes.
inline void PosliDoOkna(QWidget* okno, QEvent::Type druh, int klic, bool opakovani = false) {
  PosliKlavesu(okno->focusWidget() ? okno->focusWidget() : okno, druh, klic, opakovani);
}
