// The test program of the windows: one QApplication on the offscreen
// platform. Outside a test's own scripted platform every message box, question,
// file dialog and modal showing fails the test instead of waiting for a user.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/Formular.h"
#include "platform/Platforma.h"

namespace {

class NikdoNeodpovi : public Platforma {
 public:
  void Zprava(QWidget*, const std::string& text, const std::string& titulek) override {
    ADD_FAILURE() << "unexpected message box \"" << text << "\" titled \"" << titulek << "\"";
  }
  bool Otazka(QWidget*, const std::string& text, const std::string& titulek) override {
    ADD_FAILURE() << "unexpected question \"" << text << "\" titled \"" << titulek << "\"";
    return false;
  }
  std::optional<std::string> VyberSoubor(QWidget*, DruhDialogu, const std::string& titulek,
                                         const FiltrSouboru&) override {
    ADD_FAILURE() << "unexpected file dialog \"" << titulek << "\"";
    return std::nullopt;
  }
  void NastavSchranku(const std::string&) override { ADD_FAILURE() << "unexpected clipboard use"; }
  std::string Schranka() override { return {}; }
  void UkazModalne(Formular& formular) override {
    ADD_FAILURE() << "unexpected modal window \"" << formular.windowTitle().toStdString() << "\"";
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's file dialog keeps its last folder and column widths in the user's
  // settings: the tests neither read the user's nor leave theirs behind.
  QTemporaryDir nastaveni_qt;
  if (nastaveni_qt.isValid()) qputenv("XDG_CONFIG_HOME", nastaveni_qt.path().toLocal8Bit());
  QApplication aplikace(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  NastavPlatformu(std::make_unique<NikdoNeodpovi>());
  return RUN_ALL_TESTS();
}
