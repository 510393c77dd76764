// The program as it starts, for tests: a scripted platform, the state of
// module main as at program start, and the windows created in the order of
// the program block.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SkriptovanaPlatforma.h"
#include "platform/Aplikace.h"
#include "ui/Jednoraz.h"
#include "ui/main.h"

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    VynulujStav();
    aplikace_ = std::make_unique<Aplikace>();
    aplikace_->NastavTitulek("Varkona");
    VytvorOknaProgramu(*aplikace_);
  }
  void TearDown() override {
    aplikace_.reset();
    VynulujStav();
  }

  // All module state zeroed, as the program finds it at its start.
  static void VynulujStav() {
    seznam_vstup.reset();
    seznam_vystup.reset();
    parametry = {};
    nastaveni = {};
    nastaveni_prevodu = {};
    presnost_vystupu = {};
    nacteno = false;
    prevedeno = false;
    posledni_format_vstup = 0;
    posledni_format_vystup = 1;
    bod_preveden = false;
  }

  // A file of the given bytes in the test's own folder; its full name.
  std::string Soubor(const std::string& nazev, const std::string& bajty) {
    const std::string cesta = Cesta(nazev);
    std::ofstream(cesta, std::ios::binary) << bajty;
    return cesta;
  }
  std::string Cesta(const std::string& nazev) const { return slozka_.filePath(QString::fromStdString(nazev)).toStdString(); }
  static std::string Obsah(const std::string& cesta) {
    std::ifstream soubor(cesta, std::ios::binary);
    return {std::istreambuf_iterator<char>(soubor), std::istreambuf_iterator<char>()};
  }

  PouzitaPlatforma platforma;
  Aplikace& aplikace() { return *aplikace_; }

 private:
  QTemporaryDir slozka_;
  std::unique_ptr<Aplikace> aplikace_;
};
