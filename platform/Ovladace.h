// The controls of the windows: push buttons, single-line edits, labels and
// static texts, check boxes, drop-down lists, radio groups, the status bar
// and the file dialogs. Each is the Qt widget itself, with text in UTF-8
// std::string and its events as std::function members that run through
// Bezpecne. Controls are placed by pixel with setGeometry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "platform/Platforma.h"

class QButtonGroup;
class QRadioButton;

class Tlacitko : public QPushButton {
 public:
  Tlacitko(QWidget* rodic, const std::string& text);
  // The button's action: runs on a click (only while enabled) and on Klikni.
  std::function<void()> PriKliknuti;
  // Runs the action whether or not the button is enabled (function keys).
  void Klikni();

 protected:
  // A button that has the focus shows it, also when the program moved the
  // focus there: Qt's styles otherwise mark it only after a key press.
  void initStyleOption(QStyleOptionButton* volby) const override;
  // Enter and the keypad's Enter press the focused button, as Space does.
  void keyPressEvent(QKeyEvent* udalost) override;
};

class Editace : public QLineEdit {
 public:
  explicit Editace(QWidget* rodic, const std::string& text = {});
  std::string Text() const;
  void NastavText(const std::string& text);
};

// A label or a static text: plain text, blanks kept as they are.
class Popisek : public QLabel {
 public:
  Popisek(QWidget* rodic, const std::string& text);
  std::string Text() const;
  void NastavText(const std::string& text);
};

class ZaskrtavaciPole : public QCheckBox {
 public:
  ZaskrtavaciPole(QWidget* rodic, const std::string& text, bool zaskrtnuto = false);
  bool Zaskrtnuto() const { return isChecked(); }
  void NastavZaskrtnuto(bool zaskrtnuto) { setChecked(zaskrtnuto); }
};

// A drop-down list. An editable one also takes typed text, which never adds
// an item: a text that equals an item's apart from letter case and from
// characters that show nothing (blanks, the other codes up to 32 and
// Unicode spaces around it, zero-width and other format characters
// anywhere) becomes that item at once, text and index; any other text stays
// as typed, with the index -1. What the list shows is thus always what it
// reads, by whatever way an action starts (it offers no completion that
// would change the text later), and no text that reads as no item shows as
// an item's name. A list-only one always has the index of its chosen item.
// Choosing an item from the program runs no event.
class RozbalovaciSeznam : public QComboBox {
 public:
  RozbalovaciSeznam(QWidget* rodic, bool upravitelny, const std::vector<std::string>& polozky);
  int Index() const;
  void NastavIndex(int index);
  std::string Text() const;
  void NastavText(const std::string& text);  // editable lists only
  int PocetPolozek() const { return count(); }
  std::string TextPolozky(int index) const;

 private:
  // The item the text names (see above), or -1.
  int Polozka(const QString& text) const;
  // Turns the edit text that names an item into the item itself, the cursor
  // staying among the characters it stood between.
  void SjednotSPolozkou();
};

// A group of radio buttons with a caption, items one under another.
// PriZmene runs whenever the chosen item changes, by the user or by
// NastavIndex, and not when the chosen item is chosen again nor for the
// designed starting choice (NastavPocatecniIndex). Items are enabled one by
// one; an item disabled stays disabled when the whole group is disabled and
// enabled again. Neither enabling nor a new item text runs the event or
// changes the choice.
class SkupinaVoleb : public QGroupBox {
 public:
  SkupinaVoleb(QWidget* rodic, const std::string& titulek, const std::vector<std::string>& polozky);

  std::function<void()> PriZmene;

  int Index() const { return index_; }  // -1: nothing chosen
  void NastavIndex(int index);
  void NastavPocatecniIndex(int index);  // the designed state: no event
  int PocetPolozek() const { return static_cast<int>(tlacitka_.size()); }

  void PovolPolozku(int index, bool povoleno);
  bool PolozkaPovolena(int index) const;
  void NastavTextPolozky(int index, const std::string& text);
  std::string TextPolozky(int index) const;
  QRadioButton* Polozka(int index) const { return tlacitka_.at(index); }

 private:
  void Vyber(int index, bool s_udalosti);
  void Zmeneno(int index);

  std::vector<QRadioButton*> tlacitka_;
  QButtonGroup* skupina_;
  int index_ = -1;
  bool tise_ = false;
};

class ZkracenyText;

// A status bar showing one line of text. Its control characters and line
// separators (a file name may hold them) show as their codes, "<U+000A>",
// as in the messages. A text too long for the bar is cut at a character
// and ends with "…", a few pixels clear of the bar's edge, so no half
// character or cut number is ever shown unmarked; the tooltip holds the
// whole text.
class StavovyRadek : public QStatusBar {
 public:
  explicit StavovyRadek(QWidget* rodic);
  std::string Text() const;                  // the whole text as shown, codes and all
  std::string ZobrazenyText() const;         // what the bar shows of it
  void NastavText(const std::string& text);  // the text and the tooltip

  // Pixels kept free between the shown text and the bar's right edge.
  static constexpr int kOkraj = 6;

 private:
  ZkracenyText* text_;
};

// An open or a save dialog with its title and its one filter, asked through
// the platform.
class SouborovyDialog {
 public:
  SouborovyDialog(QWidget* vlastnik, DruhDialogu druh, std::string titulek, FiltrSouboru filtr);
  // Shows the dialog: true with the name picked (NazevSouboru), false when
  // the user cancelled (NazevSouboru then unchanged).
  bool Proved();
  const std::string& NazevSouboru() const { return nazev_; }
  const std::string& Titulek() const { return titulek_; }
  const FiltrSouboru& Filtr() const { return filtr_; }
  DruhDialogu Druh() const { return druh_; }

 private:
  QWidget* vlastnik_;
  DruhDialogu druh_;
  std::string titulek_;
  FiltrSouboru filtr_;
  std::string nazev_;
};
