// The one replaceable interface between the windows and the desktop: message
// boxes, file dialogs, the clipboard and modal showing. The program runs on
// QtPlatforma; a test installs its own to script the answers and record what
// was shown, so that no test ever waits on a window.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QString>

class QWidget;
class Formular;

// One filter entry of a file dialog: what the user reads, and the pattern.
struct FiltrSouboru {
  std::string popis;  // e.g. "Textový soubor (*.txt)"
  std::string vzor;   // e.g. "*.txt"
};

enum class DruhDialogu { Otevrit, Ulozit };

class Platforma {
 public:
  virtual ~Platforma() = default;

  // A message box with the text, the title and one OK button, no icon, modal
  // over `nad` (may be null). Returns when the user has confirmed it.
  virtual void Zprava(QWidget* nad, const std::string& text, const std::string& titulek) = 0;

  // A question with the text, the title and the buttons "Ano" and "Ne", no
  // icon, modal over `nad` (may be null). "Ne" is the default: Enter, Esc and
  // the close box answer it. True only when the user answered "Ano".
  virtual bool Otazka(QWidget* nad, const std::string& text, const std::string& titulek) = 0;

  // An open or save dialog with the title and one filter. The picked name
  // (UTF-8, as the dialog returned it), or nothing when the user cancelled.
  // The save dialog adds no extension and asks nothing before overwriting.
  virtual std::optional<std::string> VyberSoubor(QWidget* nad, DruhDialogu druh,
                                                 const std::string& titulek,
                                                 const FiltrSouboru& filtr) = 0;

  // The clipboard as text (UTF-8).
  virtual void NastavSchranku(const std::string& text) = 0;
  virtual std::string Schranka() = 0;

  // Shows the form modally and returns once it has been closed.
  virtual void UkazModalne(Formular& formular) = 0;
};

// The platform in use (QtPlatforma until another is installed).
Platforma& AktualniPlatforma();

// Installs a platform and returns the one it replaces (null: the built-in
// QtPlatforma was in use). Passing null returns to QtPlatforma.
std::unique_ptr<Platforma> NastavPlatformu(std::unique_ptr<Platforma> platforma);

// The desktop itself, on Qt Widgets.
class QtPlatforma : public Platforma {
 public:
  void Zprava(QWidget* nad, const std::string& text, const std::string& titulek) override;
  bool Otazka(QWidget* nad, const std::string& text, const std::string& titulek) override;
  // Qt's own dialog in its detailed view, sizes and times written the Czech
  // way; it starts in the folder of the file last picked in any file dialog
  // of this platform (where that folder still exists), however it was picked.
  std::optional<std::string> VyberSoubor(QWidget* nad, DruhDialogu druh, const std::string& titulek,
                                         const FiltrSouboru& filtr) override;
  void NastavSchranku(const std::string& text) override;
  std::string Schranka() override;
  void UkazModalne(Formular& formular) override;

 private:
  QString posledni_slozka_;  // of the file last picked, empty before the first
};
