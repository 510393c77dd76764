// Under a file size limit (ulimit -f) a save bigger than the limit must end
// with the program's message, not with SIGXFSZ ending the program and the
// user's points with it. Each case runs in a fresh test process (a death
// test), so that the signal's disposition and the limit are its own.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "Program.h"
#include "core/TextovySoubor.h"
#include "platform/Aplikace.h"
#include "ui/Konstanty.h"

extern char** environ;

namespace {

// The file size limit for the saves of a test, lifted again before the test
// reports anything (a report is written to a file too).
class LimitVelikosti {
 public:
  explicit LimitVelikosti(rlim_t bajtu) {
    ::getrlimit(RLIMIT_FSIZE, &puvodni_);
    rlimit limit = puvodni_;
    limit.rlim_cur = bajtu;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~LimitVelikosti() { ::setrlimit(RLIMIT_FSIZE, &puvodni_); }
  LimitVelikosti(const LimitVelikosti&) = delete;
  LimitVelikosti& operator=(const LimitVelikosti&) = delete;

 private:
  rlimit puvodni_{};
};

class PodLimitem : public Program {
 protected:
  void SetUp() override {
    Program::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }

  // A WGS84 BLH file of 300 points loaded and converted to S-JTSK: its
  // results are some 12 kB of text, the parameter file some 200 bytes.
  void NactiAPreved() {
    std::string body;
    for (int i = 0; i < 300; ++i)
      body += "Bod" + std::to_string(i) + " 49." + std::to_string(100 + i) + " 15.25 300\r\n";
    Form1->RadioGroup3->NastavIndex(1);
    Form1->RadioGroup2->NastavIndex(2);
    platforma->soubory = {Soubor("body.txt", body)};
    Form1->Button1Click();
    Form1->Button2->Klikni();
  }

  std::set<std::string> SouboryVeSlozce() const {
    std::set<std::string> jmena;
    for (const auto& polozka : std::filesystem::directory_iterator(Cesta(""))) jmena.insert(polozka.path().filename());
    return jmena;
  }

  // Saves the results and the parameters over the limit and then without it;
  // ends the process with 0 when all went as it must, else with 1 after
  // saying what did not.
  [[noreturn]] void UlozPodLimitemAPokracuj() {
    std::ostringstream chyby;
    NactiAPreved();
    const auto* vystup = seznam_vystup.get();
    if (!prevedeno) chyby << "the file was not converted\n";
    Soubor("vysledek.txt", "starý výsledek\r\n");
    const std::string stav = Form1->StatusBar1->Text();
    {
      LimitVelikosti limit(100);
      platforma->soubory = {Cesta("vysledek"), Cesta("parametry")};
      platforma->odpovedi = {true};  // replace vysledek.txt
      Form1->Button4->Klikni();
      Form2->Button4Click();
    }
    const std::vector<ZobrazenaZprava> ocekavane = {
        {"Soubor „" + Cesta("vysledek.txt") +
             "“ nelze uložit (zápis): soubor je příliš velký. Původní soubor zůstal beze změny.",
         "Varkona"},
        {"Nevhodný formát ukládaných dat!\nSoubor „" + Cesta("parametry.txt") +
             "“ nelze uložit (zápis): soubor je příliš velký. Soubor nebyl vytvořen.",
         "Chyba"},
    };
    if (platforma->zpravy != ocekavane) {
      chyby << "messages:\n";
      for (const auto& z : platforma->zpravy) chyby << "  " << z.titulek << ": " << z.text << "\n";
    }
    if (Obsah(Cesta("vysledek.txt")) != "starý výsledek\r\n") chyby << "the old result file changed\n";
    if (SouboryVeSlozce() != std::set<std::string>{"body.txt", "vysledek.txt"})
      chyby << "a temporary file or a new file was left behind\n";
    if (!prevedeno || seznam_vystup.get() != vystup || Form1->StatusBar1->Text() != stav)
      chyby << "the results or the status bar changed\n";

    // The program goes on: without the limit the same saves succeed.
    platforma->zpravy.clear();
    platforma->soubory = {Cesta("vysledek"), Cesta("parametry")};
    platforma->odpovedi = {true, true};
    Form1->Button4->Klikni();
    Form2->Button4Click();
    if (!platforma->zpravy.empty()) chyby << "a save without the limit failed: " << platforma->zpravy[0].text << "\n";
    if (Obsah(Cesta("vysledek.txt")).size() < 1024) chyby << "the results were not saved afterwards\n";
    if (Obsah(Cesta("parametry.txt")).empty()) chyby << "the parameters were not saved afterwards\n";

    std::cerr << chyby.str();
    std::cerr.flush();
    ::_exit(chyby.str().empty() ? 0 : 1);
  }
};

TEST_F(PodLimitem, UlozeniNadLimitSkonciZpravouAProgramBeziDal) {
  EXPECT_EXIT(
      {
        // As a new process finds it, whatever the test program did before;
        // then the program's own start.
        ::signal(SIGXFSZ, SIG_DFL);
        IgnorujSignalLimituVelikosti();
        UlozPodLimitemAPokracuj();
      },
      ::testing::ExitedWithCode(0), "");
}

// Without the program's start the limit ends the process: the case above
// would show the fault.
TEST_F(PodLimitem, BezUvodniPripravySignalUkonciProces) {
  EXPECT_EXIT(
      {
        ::signal(SIGXFSZ, SIG_DFL);
        UlozPodLimitemAPokracuj();
      },
      ::testing::KilledBySignal(SIGXFSZ), "");
}

#ifdef VARKONA_PROGRAM
// The program itself ignores the signal from its start: its main calls the
// routine above. Started with the signal's default disposition, it is seen
// ignoring it while it runs, and is then stopped.
TEST(SpustenyProgram, IgnorujeSignalLimituVelikosti) {
  posix_spawnattr_t atributy;
  posix_spawnattr_init(&atributy);
  sigset_t vychozi;
  sigemptyset(&vychozi);
  sigaddset(&vychozi, SIGXFSZ);
  posix_spawnattr_setsigdefault(&atributy, &vychozi);
  posix_spawnattr_setflags(&atributy, POSIX_SPAWN_SETSIGDEF);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char program[] = VARKONA_PROGRAM;
  char* argumenty[] = {program, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program, nullptr, &atributy, argumenty, environ), 0) << program;
  posix_spawnattr_destroy(&atributy);

  // Until the program has set it up, or has ended, or half a minute has passed.
  bool ignoruje = false, bezi = true;
  const auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ignoruje && bezi && std::chrono::steady_clock::now() < konec) {
    std::ifstream stav("/proc/" + std::to_string(pid) + "/status");
    for (std::string radek; std::getline(stav, radek);) {
      if (radek.rfind("SigIgn:", 0) == 0) ignoruje = (std::stoull(radek.substr(7), nullptr, 16) >> (SIGXFSZ - 1)) & 1;
      if (radek.rfind("State:", 0) == 0) bezi = radek.find('Z') == std::string::npos;
    }
    if (!ignoruje && bezi) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(ignoruje) << (bezi ? "the running program does not ignore SIGXFSZ" : "the program ended at its start");
}
#endif

}  // namespace
