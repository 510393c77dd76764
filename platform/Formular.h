// A window of the program: the main window or a dialog shown modally. It is
// laid out by hand like a designed form (controls placed by pixel), has a
// fixed client size, and reports its life through events: creation,
// showing, closing and the key preview.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QEventLoop;

// The window font: Tahoma at the given pixel height (the system's, else
// Wine's metric twin from fonts-wine), or the default sans-serif font at the
// same pixel height on a system that has neither.
QFont PismoOken(int pixelu = 11, bool tucne = false, bool podtrzene = false);

// Gives a control the window font at another size or style.
void NastavPismo(QWidget* ovladac, int pixelu, bool tucne = false, bool podtrzene = false);

enum class Umisteni { StredObrazovky, StredHlavnihoOkna };

class Formular : public QWidget {
 public:
  // A window with the caption and a client area of sirka x vyska pixels;
  // fixed size, a system menu, a minimise and no maximise button.
  Formular(const std::string& titulek, int sirka, int vyska,
           Umisteni umisteni = Umisteni::StredHlavnihoOkna);
  ~Formular() override;

  // Events. Each runs through Bezpecne: an escaping error is reported and
  // the program goes on.
  std::function<void()> PriVytvoreni;   // once, when the application creates the window
  std::function<void()> PriZobrazeni;   // every time the window is shown
  std::function<void()> PriZavreni;     // every closing, whichever way (the window then hides)
  // Key preview: with it on, a key press anywhere in the window reaches this
  // handler before the focused control, whatever Shift, Ctrl or Alt is held;
  // the focused control gets the key afterwards. `klic` is a Qt::Key. A
  // held Enter, Esc or function key comes once, until it is released
  // (SledujKlavesy).
  std::function<void(int klic, Qt::KeyboardModifiers modifikatory)> PriKlavese;

  void NastavNahledKlaves(bool zapnuto) { nahled_klaves_ = zapnuto; }
  bool NahledKlaves() const { return nahled_klaves_; }

  // Shows the window without waiting (the main window).
  void Zobraz();
  // Shows the window modally through the platform; returns once it closed.
  void ZobrazModalne();
  // Closes (hides) the window; a modal showing then returns.
  void Zavri();

  // Run by the application right after construction.
  void Vytvoren();
  // The real modal loop, used by QtPlatforma: shows the window modally and
  // processes events until it closes. Nests.
  void CekejModalne();

 protected:
  void showEvent(QShowEvent* udalost) override;
  void closeEvent(QCloseEvent* udalost) override;
  bool eventFilter(QObject* cil, QEvent* udalost) override;

 private:
  void Umisti();

  Umisteni umisteni_;
  bool nahled_klaves_ = false;
  QEventLoop* smycka_ = nullptr;
};
