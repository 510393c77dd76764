// Conversion of 10,000 points by the global key with Jung's additional
// transformation, both directions; the counter na_bod is the time per point
// (shown in microseconds, "us").

#include <benchmark/benchmark.h>

#include "core/Definice.h"
#include "core/SeznamBodu.h"
#include "identical/Dotransformace.h"
#include "identical/IdentickeBody.h"

namespace {

constexpr int kBodu = 10000;

TParametry Parametry() {
  TParametry p;
  NastavPuvodniParametry(p);
  return p;
}

// Points spread over the area of the identical points: near every catalogue
// record in turn, shifted by up to about 2 km, with heights of 200 to 1000 m.
TSeznam BodyJTSK() {
  TSeznamBodu katalog(0);
  katalog.NactiIdentickeBody();
  TSeznam seznam(kBodu);
  for (int i = 0; i < kBodu; ++i) {
    const TIdentickyBod& z = katalog.body[static_cast<std::size_t>((i * 7) % katalog.pocet())];
    TBod& bod = seznam.body[static_cast<std::size_t>(i)];
    bod.cislo = std::to_string(i + 1);
    bod.x = z.X_jtsk + 317.0L * ((i % 13) - 6);
    bod.y = z.Y_jtsk + 289.0L * ((i % 11) - 5);
    bod.z = 200.0L + (i % 800);
  }
  return seznam;
}

TNastaveni Smer(int odkud, int kam) {
  TNastaveni n;
  n.system_vstup = odkud;
  n.system_vystup = kam;
  n.format_vstup = odkud == sysJTSK ? fmtXYH : fmtXYZ;
  n.format_vystup = kam == sysJTSK ? fmtXYH : fmtXYZ;
  n.metoda = metDotransformace;
  return n;
}

void ZaVsechnyBody(benchmark::State& state) {
  state.counters["na_bod"] =
      benchmark::Counter(kBodu, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PrevedDotransformaci_WGSnaJTSK(benchmark::State& state) {
  const TParametry p = Parametry();
  const TSeznam vstup = PrevedDotransformaci(BodyJTSK(), Smer(sysJTSK, sysWGS84), p);
  for (auto _ : state) benchmark::DoNotOptimize(PrevedDotransformaci(vstup, Smer(sysWGS84, sysJTSK), p));
  ZaVsechnyBody(state);
}
BENCHMARK(BM_PrevedDotransformaci_WGSnaJTSK)->Unit(benchmark::kMillisecond);

void BM_PrevedDotransformaci_JTSKnaWGS(benchmark::State& state) {
  const TParametry p = Parametry();
  const TSeznam vstup = BodyJTSK();
  for (auto _ : state) benchmark::DoNotOptimize(PrevedDotransformaci(vstup, Smer(sysJTSK, sysWGS84), p));
  ZaVsechnyBody(state);
}
BENCHMARK(BM_PrevedDotransformaci_JTSKnaWGS)->Unit(benchmark::kMillisecond);

// The per-point routine alone: every fence scans the whole catalogue and every
// selected record goes through the key again, for every point. The difference
// to the route is what the route's grid and kept positions save.
void BM_DotransformujNaJTSK_BezPameti(benchmark::State& state) {
  const TParametry p = Parametry();
  const TSeznam vstup = PrevedDotransformaci(BodyJTSK(), Smer(sysJTSK, sysWGS84), p);
  TSeznamBodu katalog(0);
  katalog.NactiIdentickeBody();
  TBod vysledek;
  for (auto _ : state)
    for (const TBod& bod : vstup.body) {
      DotransformujNaJTSK(bod, katalog, p, vysledek);
      benchmark::DoNotOptimize(vysledek);
    }
  ZaVsechnyBody(state);
}
BENCHMARK(BM_DotransformujNaJTSK_BezPameti)->Unit(benchmark::kMillisecond);

// One point, as the single-point dialog converts it: the catalogue and the
// grid are built for every request.
void BM_PrevedDotransformaci_JedenBod(benchmark::State& state) {
  const TParametry p = Parametry();
  TSeznam vstup(0);
  vstup.PridejBod(BodyJTSK().body[0]);
  for (auto _ : state) benchmark::DoNotOptimize(PrevedDotransformaci(vstup, Smer(sysJTSK, sysWGS84), p));
}
BENCHMARK(BM_PrevedDotransformaci_JedenBod)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
