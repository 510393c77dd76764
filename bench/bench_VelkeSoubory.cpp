// The whole road of a big file, as the main window runs it: a coordinate file
// of 1,000,000 points on disk -> text lines -> point list -> each of the three
// methods (WGS84 -> S-JTSK) -> text lines -> a file on disk. Every road runs on
// all the cores the process may use and again pinned to one core, side by side.
// Each stage's wall time per road is a counter of its own (in seconds):
//   cteni   reading and decoding the file into lines
//   rozbor  parsing the lines into the point list
//   prevod  the conversion
//   format  formatting the list as lines
//   zapis   encoding the lines and writing the file
// Before the table, each road runs once more in a process of its own, which
// reports its peak resident memory.
//   build/bench/bench_VelkeSoubory --benchmark_repetitions=3

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/Definice.h"
#include "core/SeznamBodu.h"
#include "core/TextovySoubor.h"
#include "core/VestaveneTabulky.h"
#include "tests/PomuckyTestu.h"

namespace {

constexpr int kBodu = 1000000;

std::filesystem::path Slozka() {
  static const std::filesystem::path slozka = [] {
    char vzor[] = "/tmp/varkona_velke_XXXXXX";
    if (!::mkdtemp(vzor)) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    return std::filesystem::path(vzor);
  }();
  return slozka;
}

std::filesystem::path Vstup() { return Slozka() / "body.txt"; }
std::filesystem::path Vystup() { return Slozka() / "vysledek.txt"; }

// The input file: points around every identical point of the catalogue, in
// WGS84 degrees with 8 decimals and heights with 3, numbered 1, 2, ...
void VytvorVstup() {
  namespace t = varkona::tabulky;
  const TParametry p = testy::Puvodni();
  TSeznam jtsk(kBodu);
  for (int i = 0; i < kBodu; ++i) {
    const int k = i % t::kPocetIdentickychBodu;
    const int kolo = i / t::kPocetIdentickychBodu;
    const int dx = (kolo * 7 + k * 3) % 21 - 10, dy = (kolo * 11 + k * 5) % 21 - 10;
    TBod& j = jtsk.body[static_cast<std::size_t>(i)];
    j.cislo = std::to_string(i + 1);
    j.x = t::identickeBody[k][1] + dx * 100.0L;
    j.y = t::identickeBody[k][0] + dy * 100.0L;
    j.z = 200.0L + (i % 1300);
  }
  TNastaveni n;
  n.system_vstup = sysJTSK;
  n.format_vstup = fmtXYH;
  n.system_vystup = sysWGS84;
  n.format_vystup = fmtBLH;
  const TSeznam wgs = PrevedZBesselXYZ(PrevedNaBesselXYZ(jtsk, n, p), n, p);
  UlozTextovySoubor(Vstup(), wgs.UlozSeznam(8, 8, 3, true));
}

TSeznam Preved(const TSeznam& vstup, int metoda) {
  TNastaveni n;
  n.system_vstup = sysWGS84;
  n.format_vstup = fmtBLH;
  n.system_vystup = sysJTSK;
  n.format_vystup = fmtXYH;
  n.metoda = metoda;
  return PrevedMetodou(vstup, n, testy::Puvodni());
}

// Seconds per stage of one road.
struct Casy {
  double cteni = 0, rozbor = 0, prevod = 0, format = 0, zapis = 0;
};

Casy Cesta(int metoda) {
  using Hodiny = std::chrono::steady_clock;
  const auto sekund = [](Hodiny::time_point od, Hodiny::time_point po) {
    return std::chrono::duration<double>(po - od).count();
  };
  Casy casy;
  const auto t0 = Hodiny::now();
  TSeznam vstup;
  {
    const TStringList radky = NactiTextovySoubor(Vstup());
    const auto t1 = Hodiny::now();
    casy.cteni = sekund(t0, t1);
    vstup.NactiSeznam(radky);
    casy.rozbor = sekund(t1, Hodiny::now());
  }
  const auto t2 = Hodiny::now();
  const TSeznam vystup = Preved(vstup, metoda);
  const auto t3 = Hodiny::now();
  casy.prevod = sekund(t2, t3);
  const TStringList radky = vystup.UlozSeznam(3, 3, 3, true);
  const auto t4 = Hodiny::now();
  casy.format = sekund(t3, t4);
  UlozTextovySoubor(Vystup(), radky);
  casy.zapis = sekund(t4, Hodiny::now());
  return casy;
}

void BM_Cesta(benchmark::State& state) {
  const int metoda = static_cast<int>(state.range(0));
  std::optional<testy::JednoJadro> jedno;
  if (state.range(1) == 1) jedno.emplace();
  Casy soucet;
  for (auto _ : state) {
    const Casy c = Cesta(metoda);
    soucet.cteni += c.cteni;
    soucet.rozbor += c.rozbor;
    soucet.prevod += c.prevod;
    soucet.format += c.format;
    soucet.zapis += c.zapis;
  }
  for (const auto& [nazev, cas] : {std::pair<const char*, double>{"cteni", soucet.cteni},
                                   {"rozbor", soucet.rozbor},
                                   {"prevod", soucet.prevod},
                                   {"format", soucet.format},
                                   {"zapis", soucet.zapis}}) {
    state.counters[nazev] = benchmark::Counter(cas, benchmark::Counter::kAvgIterations);
  }
}

const char* NazevMetody(int metoda) {
  switch (metoda) {
    case metDotransformace: return "Jung";
    case metETRF2000: return "ETRF2000";
    default: return "global key";
  }
}

// Each road once in a child process of its own; its peak resident memory.
void PametCest() {
  for (const int metoda : {metKlic, metDotransformace, metETRF2000}) {
    for (const bool jedno : {false, true}) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        std::optional<testy::JednoJadro> j;
        if (jedno) j.emplace();
        Cesta(metoda);
        std::_Exit(0);
      }
      int stav = 0;
      rusage spotreba{};
      if (pid < 0 || ::wait4(pid, &stav, 0, &spotreba) != pid || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0) {
        std::fprintf(stderr, "the road of %s failed in its process\n", NazevMetody(metoda));
        std::exit(1);
      }
      std::printf("peak memory, %-10s %-9s %4ld MB\n", NazevMetody(metoda), jedno ? "one core" : "all cores",
                  spotreba.ru_maxrss / 1024);
    }
  }
  std::printf("\n");
}

}  // namespace

BENCHMARK(BM_Cesta)
    ->ArgNames({"metoda", "jedno_jadro"})
    ->ArgsProduct({{metKlic, metDotransformace, metETRF2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The file is made in a process of its own, so that the lists it takes
  // count in no road's peak memory.
  Slozka();
  const pid_t pid = ::fork();
  if (pid == 0) {
    VytvorVstup();
    std::_Exit(0);
  }
  int stav = 0;
  if (pid < 0 || ::waitpid(pid, &stav, 0) != pid || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0) {
    std::fprintf(stderr, "the input file could not be made\n");
    return 1;
  }
  std::printf("%d points, %.1f MB on disk\n", kBodu, std::filesystem::file_size(Vstup()) / 1e6);
  PametCest();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Slozka());
  return 0;
}
