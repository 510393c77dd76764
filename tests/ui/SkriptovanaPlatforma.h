// A platform for tests: file dialogs and questions answer from a script,
// message boxes, questions, dialogs and modal showings are recorded, the
// clipboard is a string, and a modal showing runs a script while the window
// is shown, then closes it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Formular.h"
#include "platform/Platforma.h"

struct ZobrazenaZprava {
  std::string text;
  std::string titulek;
  bool operator==(const ZobrazenaZprava&) const = default;
};

struct ZobrazenyDialog {
  DruhDialogu druh;
  std::string titulek;
  std::string popis;
  std::string vzor;
  bool operator==(const ZobrazenyDialog&) const = default;
};

inline void PrintTo(const ZobrazenaZprava& z, std::ostream* os) {
  *os << "{\"" << z.text << "\", \"" << z.titulek << "\"}";
}

class SkriptovanaPlatforma : public Platforma {
 public:
  // Answers of the coming file dialogs, in order: a name, or nullopt for a
  // cancelled dialog. A dialog without an answer fails the test and cancels.
  std::deque<std::optional<std::string>> soubory;
  // Runs while a window is shown modally; the window is closed afterwards
  // unless the script closed it.
  std::function<void(Formular&)> pri_modalnim;
  // Runs when a message box is shown (after it is recorded).
  std::function<void(const ZobrazenaZprava&)> pri_zprave;
  // Answers of the coming questions, in order: true for "Ano". A question
  // without an answer fails the test and is answered "Ne".
  std::deque<bool> odpovedi;

  std::vector<ZobrazenaZprava> zpravy;
  std::vector<QWidget*> nad_zpravami;  // the window each message box opened over
  std::vector<ZobrazenaZprava> otazky;
  std::vector<ZobrazenyDialog> dialogy;
  std::vector<Formular*> modalni;
  std::string schranka;

  void Zprava(QWidget* nad, const std::string& text, const std::string& titulek) override {
    zpravy.push_back({text, titulek});
    nad_zpravami.push_back(nad);
    if (pri_zprave) pri_zprave(zpravy.back());
  }
  bool Otazka(QWidget*, const std::string& text, const std::string& titulek) override {
    otazky.push_back({text, titulek});
    if (odpovedi.empty()) {
      ADD_FAILURE() << "a question \"" << text << "\" was asked without a scripted answer";
      return false;
    }
    const bool odpoved = odpovedi.front();
    odpovedi.pop_front();
    return odpoved;
  }
  std::optional<std::string> VyberSoubor(QWidget*, DruhDialogu druh, const std::string& titulek,
                                         const FiltrSouboru& filtr) override {
    dialogy.push_back({druh, titulek, filtr.popis, filtr.vzor});
    if (soubory.empty()) {
      ADD_FAILURE() << "a file dialog \"" << titulek << "\" was shown without a scripted answer";
      return std::nullopt;
    }
    std::optional<std::string> odpoved = soubory.front();
    soubory.pop_front();
    return odpoved;
  }
  void NastavSchranku(const std::string& text) override { schranka = text; }
  std::string Schranka() override { return schranka; }
  void UkazModalne(Formular& formular) override {
    modalni.push_back(&formular);
    formular.Zobraz();
    if (pri_modalnim) pri_modalnim(formular);
    if (formular.isVisible()) formular.Zavri();
  }
};

// Installs a fresh scripted platform for its lifetime.
class PouzitaPlatforma {
 public:
  PouzitaPlatforma() {
    auto nova = std::make_unique<SkriptovanaPlatforma>();
    platforma_ = nova.get();
    puvodni_ = NastavPlatformu(std::move(nova));
  }
  ~PouzitaPlatforma() { NastavPlatformu(std::move(puvodni_)); }
  SkriptovanaPlatforma& operator*() const { return *platforma_; }
  SkriptovanaPlatforma* operator->() const { return platforma_; }

 private:
  SkriptovanaPlatforma* platforma_;
  std::unique_ptr<Platforma> puvodni_;
};
