// Time per point of the point-list reader and writer and of the conversions,
// on 100,000 points spread over the country (around every identical point of
// the built-in catalogue), side by side with the same global-key chain
// through PROJ, which runs on one thread. Each conversion is timed pinned to
// one core (vlaken:1, the work of one core) and on all the cores the process
// may use (vlaken:N, what the program does). The counter na_bod is the wall
// time per point; the lines after the table give the ratios of our times to
// PROJ's and of Jung's route to the global key (of repeated runs, the fastest
// of each).
//   build/bench/bench_Prevody --benchmark_repetitions=3

#include <benchmark/benchmark.h>
#include <proj.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Definice.h"
#include "core/SeznamBodu.h"
#include "core/Soubezne.h"
#include "core/VestaveneTabulky.h"
#include "tests/PomuckyTestu.h"

namespace {

constexpr int kBodu = 100000;

TNastaveni Nastaveni(int odkud, int kam, int metoda) {
  TNastaveni n;
  n.system_vstup = odkud;
  n.system_vystup = kam;
  n.format_vstup = odkud == sysJTSK ? fmtXYH : fmtBLH;
  n.format_vystup = kam == sysJTSK ? fmtXYH : fmtBLH;
  n.polednik_vstup = polGreenwich;
  n.polednik_vystup = polGreenwich;
  n.metoda = metoda;
  return n;
}

std::string Cislo(Extended hodnota) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Lg", hodnota);
  return text;
}

// PROJ transformation made from a pipeline text; released with the object.
class ProjPrevod {
 public:
  explicit ProjPrevod(const std::string& pipeline) : ctx_(proj_context_create()) {
    pj_ = proj_create(ctx_, pipeline.c_str());
    if (!pj_) throw std::runtime_error("PROJ refuses the pipeline: " + pipeline);
  }
  ~ProjPrevod() {
    proj_destroy(pj_);
    proj_context_destroy(ctx_);
  }
  ProjPrevod(const ProjPrevod&) = delete;
  ProjPrevod& operator=(const ProjPrevod&) = delete;
  void Preved(PJ_DIRECTION smer, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) const {
    proj_trans_generic(pj_, smer, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(),
                       z.data(), sizeof(double), z.size(), nullptr, 0, 0);
  }

 private:
  PJ_CONTEXT* ctx_;
  PJ* pj_ = nullptr;
};

// The global key WGS84 -> S-JTSK as PROJ steps, with the program's default
// parameters: geocentric on WGS84, the WGS84->Bessel key (position vector,
// scale in ppm), geodetic on Bessel, Krovak. Input radians; output Krovak's
// own axes (-Y, -X).
std::string PipelineWgsJtsk(const TParametry& p) {
  return "+proj=pipeline +step +proj=cart +a=" + Cislo(p.a_wgs) + " +b=" + Cislo(p.b_wgs) +
         " +step +proj=helmert +x=" + Cislo(p.tx_wb) + " +y=" + Cislo(p.ty_wb) + " +z=" + Cislo(p.tz_wb) +
         " +rx=" + Cislo(p.rx_wb) + " +ry=" + Cislo(p.ry_wb) + " +rz=" + Cislo(p.rz_wb) +
         " +s=" + Cislo(p.m_wb * 1e6L) + " +convention=position_vector" +
         " +step +inv +proj=cart +a=" + Cislo(p.a_bessel) + " +b=" + Cislo(p.b_bessel) +
         " +step +proj=krovak +a=" + Cislo(p.a_bessel) + " +b=" + Cislo(p.b_bessel);
}

// The way back with the Bessel->WGS84 key.
std::string PipelineJtskWgs(const TParametry& p) {
  return "+proj=pipeline +step +inv +proj=krovak +a=" + Cislo(p.a_bessel) + " +b=" + Cislo(p.b_bessel) +
         " +step +proj=cart +a=" + Cislo(p.a_bessel) + " +b=" + Cislo(p.b_bessel) +
         " +step +proj=helmert +x=" + Cislo(p.tx_bw) + " +y=" + Cislo(p.ty_bw) + " +z=" + Cislo(p.tz_bw) +
         " +rx=" + Cislo(p.rx_bw) + " +ry=" + Cislo(p.ry_bw) + " +rz=" + Cislo(p.rz_bw) +
         " +s=" + Cislo(p.m_bw * 1e6L) + " +convention=position_vector" +
         " +step +inv +proj=cart +a=" + Cislo(p.a_wgs) + " +b=" + Cislo(p.b_wgs);
}

// The test points, made once.
struct Data {
  TSeznam wgs;            // B, L in degrees, ellipsoidal height
  TSeznam jtsk;           // S-JTSK X, Y, height
  TStringList radky;      // wgs as coordinate file lines
  std::vector<double> wgsX, wgsY, wgsZ;     // wgs for PROJ: L, B in radians, h
  std::vector<double> jtskX, jtskY, jtskZ;  // jtsk for PROJ: -Y, -X, h
};

const Data& Body() {
  static const Data data = [] {
    namespace t = varkona::tabulky;
    const TParametry p = testy::Puvodni();
    // The catalogue's ETRS89 positions as latitude and longitude (PROJ does it
    // here, so that the points do not depend on the code being measured).
    ProjPrevod naBLH("+proj=pipeline +step +inv +proj=cart +a=" + Cislo(p.a_wgs) + " +b=" + Cislo(p.b_wgs));
    std::vector<double> x(t::kPocetIdentickychBodu), y(x.size()), z(x.size());
    for (int i = 0; i < t::kPocetIdentickychBodu; ++i) {
      x[i] = static_cast<double>(t::identickeBody[i][2]);
      y[i] = static_cast<double>(t::identickeBody[i][3]);
      z[i] = static_cast<double>(t::identickeBody[i][4]);
    }
    naBLH.Preved(PJ_FWD, x, y, z);

    Data d;
    d.wgs.Velikost(kBodu);
    d.jtsk.Velikost(kBodu);
    for (int i = 0; i < kBodu; ++i) {
      const int k = i % t::kPocetIdentickychBodu;
      const int kolo = i / t::kPocetIdentickychBodu;
      // Up to about 1 km around the catalogue point, a different offset each round.
      const int dx = (kolo * 7 + k * 3) % 21 - 10, dy = (kolo * 11 + k * 5) % 21 - 10;
      TBod& w = d.wgs.body[static_cast<std::size_t>(i)];
      w.cislo = std::to_string(i + 1);
      w.x = static_cast<Extended>(y[k]) * 180.0L / 3.14159265358979323846L + dx * 0.0009L;
      w.y = static_cast<Extended>(x[k]) * 180.0L / 3.14159265358979323846L + dy * 0.0013L;
      w.z = static_cast<Extended>(z[k]) + (dx + dy) * 3.0L;
      TBod& j = d.jtsk.body[static_cast<std::size_t>(i)];
      j.cislo = w.cislo;
      j.x = t::identickeBody[k][1] + dx * 100.0L;
      j.y = t::identickeBody[k][0] + dy * 100.0L;
      j.z = 200.0L + (i % 1300);
    }
    d.radky = d.wgs.UlozSeznam(8, 8, 3, true);
    for (const TBod& b : d.wgs.body) {
      d.wgsX.push_back(static_cast<double>(b.y * 3.14159265358979323846L / 180.0L));
      d.wgsY.push_back(static_cast<double>(b.x * 3.14159265358979323846L / 180.0L));
      d.wgsZ.push_back(static_cast<double>(b.z));
    }
    for (const TBod& b : d.jtsk.body) {
      d.jtskX.push_back(static_cast<double>(-b.y));
      d.jtskY.push_back(static_cast<double>(-b.x));
      d.jtskZ.push_back(static_cast<double>(b.z));
    }
    return d;
  }();
  return data;
}

void NaBod(benchmark::State& state) {
  state.counters["na_bod"] =
      benchmark::Counter(kBodu, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// While it lives, the conversions of vlaken:1 run pinned to one core, and so
// on one thread; the others on every core the process may use.
class Vlakna {
 public:
  explicit Vlakna(const benchmark::State& state) {
    if (state.range(0) == 1) jadro_.emplace();
  }

 private:
  std::optional<testy::JednoJadro> jadro_;
};

// Every conversion on one thread and on all the cores.
void JednoAVsechna(benchmark::internal::Benchmark* b) {
  b->ArgName("vlaken")->Arg(1);
  if (PocetVlaken() > 1) b->Arg(static_cast<std::int64_t>(PocetVlaken()));
}

void BM_NactiSeznam(benchmark::State& state) {
  const Data& d = Body();
  for (auto _ : state) {
    TSeznam seznam;
    seznam.NactiSeznam(d.radky);
    benchmark::DoNotOptimize(seznam.body.data());
  }
  NaBod(state);
}

void BM_UlozSeznam(benchmark::State& state) {
  const Data& d = Body();
  for (auto _ : state) {
    TStringList radky = d.wgs.UlozSeznam(8, 8, 3, true);
    benchmark::DoNotOptimize(radky.data());
  }
  NaBod(state);
}

void Proj(benchmark::State& state, bool tam) {
  const Data& d = Body();
  const TParametry p = testy::Puvodni();
  const ProjPrevod prevod(tam ? PipelineWgsJtsk(p) : PipelineJtskWgs(p));
  for (auto _ : state) {
    std::vector<double> x = tam ? d.wgsX : d.jtskX, y = tam ? d.wgsY : d.jtskY, z = tam ? d.wgsZ : d.jtskZ;
    prevod.Preved(PJ_FWD, x, y, z);
    benchmark::DoNotOptimize(x.data());
  }
  NaBod(state);
}
void BM_PROJ_WGS84_JTSK(benchmark::State& state) { Proj(state, true); }
void BM_PROJ_JTSK_WGS84(benchmark::State& state) { Proj(state, false); }

// Global key in two stages, as the main window runs it.
void Klic(benchmark::State& state, bool tam) {
  const Data& d = Body();
  const TParametry p = testy::Puvodni();
  const TNastaveni n = tam ? Nastaveni(sysWGS84, sysJTSK, metKlic) : Nastaveni(sysJTSK, sysWGS84, metKlic);
  const Vlakna vlakna(state);
  for (auto _ : state) {
    TSeznam vysledek = PrevedZBesselXYZ(PrevedNaBesselXYZ(tam ? d.wgs : d.jtsk, n, p), n, p);
    benchmark::DoNotOptimize(vysledek.body.data());
  }
  NaBod(state);
}
void BM_Klic_WGS84_JTSK(benchmark::State& state) { Klic(state, true); }
void BM_Klic_JTSK_WGS84(benchmark::State& state) { Klic(state, false); }

void Jung(benchmark::State& state, bool tam) {
  const Data& d = Body();
  const TParametry p = testy::Puvodni();
  const TNastaveni n = tam ? Nastaveni(sysWGS84, sysJTSK, metDotransformace)
                           : Nastaveni(sysJTSK, sysWGS84, metDotransformace);
  const Vlakna vlakna(state);
  for (auto _ : state) {
    TSeznam vysledek = PrevedDotransformaci(tam ? d.wgs : d.jtsk, n, p);
    benchmark::DoNotOptimize(vysledek.body.data());
  }
  NaBod(state);
}
void BM_Jung_WGS84_JTSK(benchmark::State& state) { Jung(state, true); }
void BM_Jung_JTSK_WGS84(benchmark::State& state) { Jung(state, false); }

void Etrf(benchmark::State& state, bool tam) {
  const Data& d = Body();
  const TParametry p = testy::Puvodni();
  const TNastaveni n = tam ? Nastaveni(sysWGS84, sysJTSK, metETRF2000) : Nastaveni(sysJTSK, sysWGS84, metETRF2000);
  const Vlakna vlakna(state);
  for (auto _ : state) {
    TSeznam vysledek = PrevedETRF2000(tam ? d.wgs : d.jtsk, n, p);
    benchmark::DoNotOptimize(vysledek.body.data());
  }
  NaBod(state);
}
void BM_ETRF2000_WGS84_JTSK(benchmark::State& state) { Etrf(state, true); }
void BM_ETRF2000_JTSK_WGS84(benchmark::State& state) { Etrf(state, false); }

BENCHMARK(BM_NactiSeznam)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UlozSeznam)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Klic_WGS84_JTSK)->Apply(JednoAVsechna)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Klic_JTSK_WGS84)->Apply(JednoAVsechna)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Jung_WGS84_JTSK)->Apply(JednoAVsechna)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Jung_JTSK_WGS84)->Apply(JednoAVsechna)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ETRF2000_WGS84_JTSK)->Apply(JednoAVsechna)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ETRF2000_JTSK_WGS84)->Apply(JednoAVsechna)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PROJ_WGS84_JTSK)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PROJ_JTSK_WGS84)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console table, and the wall time per iteration of every benchmark for
// the ratios printed after it.
class Reporter : public benchmark::ConsoleReporter {
 public:
  Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      // Of repetitions the fastest: what the machine's other work left alone.
      const double cas = run.real_accumulated_time / static_cast<double>(run.iterations);
      const auto [kde, nove] = cas_.emplace(run.benchmark_name(), cas);
      if (!nove && cas < kde->second) kde->second = cas;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Pomer(const char* popis, const std::string& nas, const std::string& jejich) const {
    const auto a = cas_.find(nas), b = cas_.find(jejich);
    if (a == cas_.end() || b == cas_.end()) return;
    std::printf("%-44s %6.2f\n", popis, a->second / b->second);
  }

 private:
  std::map<std::string, double> cas_;
};

}  // namespace

// How far our global key and PROJ's chain lie apart over all the points, so
// that the two timed chains are known to do the same work.
void PorovnejSProj() {
  const Data& d = Body();
  const TParametry p = testy::Puvodni();
  const TNastaveni tam = Nastaveni(sysWGS84, sysJTSK, metKlic), zpet = Nastaveni(sysJTSK, sysWGS84, metKlic);
  const TSeznam jtsk = PrevedZBesselXYZ(PrevedNaBesselXYZ(d.wgs, tam, p), tam, p);
  const TSeznam wgs = PrevedZBesselXYZ(PrevedNaBesselXYZ(d.jtsk, zpet, p), zpet, p);
  std::vector<double> x = d.wgsX, y = d.wgsY, z = d.wgsZ;
  ProjPrevod(PipelineWgsJtsk(p)).Preved(PJ_FWD, x, y, z);
  double rovina = 0.0, vyska = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    rovina = std::max(rovina, std::hypot(static_cast<double>(jtsk.body[i].x) + y[i],
                                         static_cast<double>(jtsk.body[i].y) + x[i]));
    vyska = std::max(vyska, std::fabs(static_cast<double>(jtsk.body[i].z) - z[i]));
  }
  std::printf("global key against PROJ, WGS84->S-JTSK: %.2f mm in the plane, %.2f mm in height at most\n",
              rovina * 1e3, vyska * 1e3);
  x = d.jtskX, y = d.jtskY, z = d.jtskZ;
  ProjPrevod(PipelineJtskWgs(p)).Preved(PJ_FWD, x, y, z);
  double uhel = 0.0;
  vyska = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    uhel = std::max({uhel, std::fabs(static_cast<double>(wgs.body[i].x) - y[i] * 180.0 / M_PI),
                     std::fabs(static_cast<double>(wgs.body[i].y) - x[i] * 180.0 / M_PI)});
    vyska = std::max(vyska, std::fabs(static_cast<double>(wgs.body[i].z) - z[i]));
  }
  std::printf("global key against PROJ, S-JTSK->WGS84: %.1e degrees, %.2f mm in height at most\n\n", uhel,
              vyska * 1e3);
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PorovnejSProj();
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The ratios of our routes on `vlaken` threads to PROJ on one, and of
  // Jung's route to the global key.
  const auto pomery = [&reporter](unsigned vlaken) {
    const std::string nase = "/vlaken:" + std::to_string(vlaken) + "/real_time";
    const std::string projTam = "BM_PROJ_WGS84_JTSK/real_time", projZpet = "BM_PROJ_JTSK_WGS84/real_time";
    reporter.Pomer("global key WGS84->S-JTSK / PROJ", "BM_Klic_WGS84_JTSK" + nase, projTam);
    reporter.Pomer("global key S-JTSK->WGS84 / PROJ", "BM_Klic_JTSK_WGS84" + nase, projZpet);
    reporter.Pomer("ETRF2000 WGS84->S-JTSK / PROJ", "BM_ETRF2000_WGS84_JTSK" + nase, projTam);
    reporter.Pomer("ETRF2000 S-JTSK->WGS84 / PROJ", "BM_ETRF2000_JTSK_WGS84" + nase, projZpet);
    reporter.Pomer("Jung WGS84->S-JTSK / global key", "BM_Jung_WGS84_JTSK" + nase, "BM_Klic_WGS84_JTSK" + nase);
    reporter.Pomer("Jung S-JTSK->WGS84 / global key", "BM_Jung_JTSK_WGS84" + nase, "BM_Klic_JTSK_WGS84" + nase);
  };
  std::printf("\nratio of wall times per point, the fastest repetition of each (below 1: faster)\n");
  std::printf("per core: ours on one thread / PROJ on one thread\n");
  pomery(1);
  if (PocetVlaken() > 1) {
    std::printf("the machine: ours on %u threads / PROJ on one thread\n", PocetVlaken());
    pomery(PocetVlaken());
  }
  benchmark::Shutdown();
  return 0;
}
