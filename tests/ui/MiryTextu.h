// Whether the texts of a window fit: every caption, item, label and field
// text measured with the font metrics of the widget that draws it, against
// the room the style gives it, with a little space around it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>

#include "platform/Mrizka.h"

// Pixels of free space a text keeps from the edge of its room and from the
// controls beside it.
inline constexpr int kOdstupTextu = 4;

namespace miry_textu {

inline std::string Popis(const QWidget& w, const QString& text) {
  return std::string(w.metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

// A control by its class and the text it shows.
inline std::string Popis(const QWidget& w) {
  QString text;
  if (const auto* l = qobject_cast<const QLabel*>(&w)) text = l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(&w)) text = b->text();
  if (const auto* g = qobject_cast<const QGroupBox*>(&w)) text = g->title();
  if (const auto* c = qobject_cast<const QComboBox*>(&w)) text = c->currentText();
  if (const auto* e = qobject_cast<const QLineEdit*>(&w)) text = e->text();
  return Popis(w, text);
}

inline void Sirka(std::vector<std::string>& nalezy, const QWidget& w, const QString& text, int potreba,
                  int misto) {
  if (potreba > misto) {
    nalezy.push_back(Popis(w, text) + " needs " + std::to_string(potreba) + " px, has " + std::to_string(misto));
  }
}

inline void Vyska(std::vector<std::string>& nalezy, const QWidget& w, const QString& text, int potreba,
                  int misto) {
  if (potreba > misto) {
    nalezy.push_back(Popis(w, text) + " is " + std::to_string(potreba) + " px high in " + std::to_string(misto));
  }
}

// A label's text where the label draws it, in its parent's coordinates.
inline QRect MistoTextuPopisku(const QLabel& l) {
  const QRect r = l.style()->itemTextRect(l.fontMetrics(), l.contentsRect(), static_cast<int>(l.alignment()),
                                          l.isEnabled(), l.text());
  return r.translated(l.pos());
}

inline void Popisek(std::vector<std::string>& nalezy, const QLabel& l) {
  if (l.text().isEmpty()) return;
  const QFontMetrics fm = l.fontMetrics();
  const QRect misto = l.contentsRect();
  Sirka(nalezy, l, l.text(), fm.horizontalAdvance(l.text()), misto.width());
  Vyska(nalezy, l, l.text(), fm.height(), misto.height());
  // The text must not touch the controls beside it, nor another label's text.
  const QRect text = MistoTextuPopisku(l).adjusted(-kOdstupTextu, 0, kOdstupTextu, 0);
  for (const QObject* o : l.parentWidget()->children()) {
    const auto* soused = qobject_cast<const QWidget*>(o);
    if (!soused || soused == &l || soused->isWindow() || !soused->isVisibleTo(l.window())) continue;
    if (soused->geometry().contains(l.geometry())) continue;  // a frame around it
    const auto* popisek = qobject_cast<const QLabel*>(soused);
    if (popisek && popisek->text().isEmpty()) continue;
    if (text.intersects(popisek ? MistoTextuPopisku(*popisek) : soused->geometry())) {
      nalezy.push_back(Popis(l, l.text()) + " touches " + Popis(*soused));
    }
  }
}

inline void Tlacitko(std::vector<std::string>& nalezy, const QPushButton& b) {
  QStyleOptionButton volby;
  volby.initFrom(&b);
  volby.text = b.text();
  const QRect misto = b.style()->subElementRect(QStyle::SE_PushButtonContents, &volby, &b);
  const QFontMetrics fm = b.fontMetrics();
  Sirka(nalezy, b, b.text(), fm.horizontalAdvance(b.text()) + 2 * kOdstupTextu, misto.width());
  Vyska(nalezy, b, b.text(), fm.height(), misto.height());
}

inline void Volba(std::vector<std::string>& nalezy, const QAbstractButton& b, QStyle::SubElement obsah) {
  QStyleOptionButton volby;
  volby.initFrom(&b);
  volby.text = b.text();
  const QRect misto = b.style()->subElementRect(obsah, &volby, &b);
  const QFontMetrics fm = b.fontMetrics();
  Sirka(nalezy, b, b.text(), fm.horizontalAdvance(b.text()) + kOdstupTextu, misto.width());
  Vyska(nalezy, b, b.text(), fm.height(), misto.height());
}

inline void Seznam(std::vector<std::string>& nalezy, const QComboBox& c) {
  QStyleOptionComboBox volby;
  volby.initFrom(&c);
  volby.editable = c.isEditable();
  volby.frame = c.hasFrame();
  const QRect misto = c.style()->subControlRect(QStyle::CC_ComboBox, &volby, QStyle::SC_ComboBoxEditField, &c);
  const QFontMetrics fm = c.fontMetrics();
  for (int i = 0; i < c.count(); ++i) {
    Sirka(nalezy, c, c.itemText(i), fm.horizontalAdvance(c.itemText(i)) + 2 * kOdstupTextu, misto.width());
  }
  Vyska(nalezy, c, c.currentText(), fm.height(), misto.height());
}

inline void Pole(std::vector<std::string>& nalezy, const QLineEdit& e) {
  if (e.text().isEmpty()) return;
  QStyleOptionFrame volby;
  volby.initFrom(&e);
  volby.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &volby, &e) : 0;
  volby.rect = e.rect();
  QRect misto = e.style()->subElementRect(QStyle::SE_LineEditContents, &volby, &e);
  misto = misto.marginsRemoved(e.textMargins());
  // A line edit keeps 2 pixels on either side of its text, and the cursor
  // after the last character.
  const QFontMetrics fm = e.fontMetrics();
  Sirka(nalezy, e, e.text(), fm.horizontalAdvance(e.text()) + 2 * 2 + 1, misto.width());
  Vyska(nalezy, e, e.text(), fm.height(), misto.height());
}

inline void Skupina(std::vector<std::string>& nalezy, const QGroupBox& g) {
  if (g.title().isEmpty()) return;
  QStyleOptionGroupBox volby;
  volby.initFrom(&g);
  volby.text = g.title();
  volby.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  volby.textAlignment = g.alignment();
  const QRect titulek = g.style()->subControlRect(QStyle::CC_GroupBox, &volby, QStyle::SC_GroupBoxLabel, &g);
  if (!g.rect().contains(titulek)) nalezy.push_back(Popis(g, g.title()) + ": the caption leaves the group");
}

// The texts of the rows 0 .. radku - 1 of a grid against their columns:
// a body text stands 2 pixels from the right edge, a header text centred.
inline void Mrizka_(std::vector<std::string>& nalezy, const Mrizka& m, int radku) {
  const QFontMetrics fm = m.fontMetrics();
  for (int r = 0; r < radku && r < m.PocetRadku(); ++r) {
    for (int s = 0; s < m.PocetSloupcu(); ++s) {
      const QString text = QString::fromStdString(m.Bunka(s, r));
      if (!text.isEmpty()) Sirka(nalezy, m, text, fm.horizontalAdvance(text) + 2 * kOdstupTextu, m.SirkaSloupce(s));
    }
  }
}

}  // namespace miry_textu

// Every visible control of the window whose text does not fit, each with
// what it needs and what it has; empty when all fit. A control must also lie
// wholly inside its parent. The status bar is left out: a long file name is
// cut there and read in its tooltip. Grid texts are checked in the first
// `radku_mrizky` rows.
inline std::vector<std::string> TextyKtereSeNevejdou(const QWidget& okno, int radku_mrizky = 0) {
  using namespace miry_textu;
  std::vector<std::string> nalezy;
  for (const QWidget* w : okno.findChildren<const QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(&okno)) continue;
    bool ve_stavovem_radku = false;
    for (const QWidget* p = w; p && p != &okno; p = p->parentWidget()) ve_stavovem_radku |= qobject_cast<const QStatusBar*>(p) != nullptr;
    if (ve_stavovem_radku) continue;
    if (!w->parentWidget()->rect().contains(w->geometry())) {
      nalezy.push_back(Popis(*w) + " leaves its parent " + Popis(*w->parentWidget()));
    }
    if (const auto* l = qobject_cast<const QLabel*>(w)) Popisek(nalezy, *l);
    else if (const auto* b = qobject_cast<const QPushButton*>(w)) Tlacitko(nalezy, *b);
    else if (const auto* r = qobject_cast<const QRadioButton*>(w)) Volba(nalezy, *r, QStyle::SE_RadioButtonContents);
    else if (const auto* c = qobject_cast<const QCheckBox*>(w)) Volba(nalezy, *c, QStyle::SE_CheckBoxContents);
    else if (const auto* s = qobject_cast<const QComboBox*>(w)) Seznam(nalezy, *s);
    else if (const auto* e = qobject_cast<const QLineEdit*>(w)) Pole(nalezy, *e);
    else if (const auto* g = qobject_cast<const QGroupBox*>(w)) Skupina(nalezy, *g);
    else if (const auto* m = dynamic_cast<const Mrizka*>(w)) Mrizka_(nalezy, *m, radku_mrizky);
  }
  return nalezy;
}

// The controls of the window that stand closer than `okraj` pixels to its
// edges (the status bar and the controls named in `krome` excepted).
inline std::vector<std::string> OvladaceUOkraje(const QWidget& okno, int okraj,
                                                const std::vector<const QWidget*>& krome = {}) {
  std::vector<std::string> nalezy;
  const QRect vnitrek = okno.rect().adjusted(okraj, okraj, -okraj, -okraj);
  for (const QObject* o : okno.children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w || w->isWindow() || !w->isVisibleTo(&okno) || qobject_cast<const QStatusBar*>(w)) continue;
    if (std::find(krome.begin(), krome.end(), w) != krome.end()) continue;
    if (!vnitrek.contains(w->geometry())) nalezy.push_back(miry_textu::Popis(*w) + " at the window's edge");
  }
  return nalezy;
}
