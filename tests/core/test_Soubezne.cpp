#include "core/Soubezne.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <chrono>
#include <cmath>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/Definice.h"
#include "tests/PomuckyTestu.h"

namespace {

// Work of one point that depends on the point alone; a listed point fails.
Extended Bod(std::size_t i, const std::set<std::size_t>& chybne) {
  if (chybne.count(i)) throw std::runtime_error("bod " + std::to_string(i));
  const Extended x = static_cast<Extended>(i) * 0.001L;
  return std::sin(x) * std::sqrt(x + 1.0L) / (1.0L + x * x);
}

struct Pripad {
  std::size_t pocet;
  unsigned vlaken;
  std::size_t nejmene;
  std::set<std::size_t> chybne;
};

class Soubezne : public ::testing::TestWithParam<Pripad> {};

// The list of the plain loop, to the bit; the plain loop's error.
TEST_P(Soubezne, JakoProstaSmycka) {
  const Pripad& p = GetParam();
  std::vector<Extended> ocekavane(p.pocet, -1.0L);
  std::string ocekavanaChyba;
  try {
    for (std::size_t i = 0; i < p.pocet; ++i) ocekavane[i] = Bod(i, p.chybne);
  } catch (const std::runtime_error& e) {
    ocekavanaChyba = e.what();
  }

  std::vector<Extended> vysledek(p.pocet, -1.0L);
  std::string chyba;
  try {
    ProvedPoUsecich(
        p.pocet,
        [&](std::size_t od, std::size_t po) {
          for (std::size_t i = od; i < po; ++i) vysledek[i] = Bod(i, p.chybne);
        },
        p.vlaken, p.nejmene);
  } catch (const std::runtime_error& e) {
    chyba = e.what();
  }
  EXPECT_EQ(chyba, ocekavanaChyba);
  if (ocekavanaChyba.empty()) {
    for (std::size_t i = 0; i < p.pocet; ++i) ASSERT_EQ(vysledek[i], ocekavane[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Useky, Soubezne,
    ::testing::Values(Pripad{0, 8, 1, {}}, Pripad{1, 8, 1, {}}, Pripad{7, 8, 1, {}}, Pripad{100001, 8, 1000, {}},
                      Pripad{100000, 3, 1, {}}, Pripad{5000, 8, 2000, {}},
                      // Failures in several segments: the first in list order wins,
                      // also when a later segment fails sooner.
                      Pripad{100000, 8, 1000, {99999, 60000, 12500}}, Pripad{100000, 8, 1000, {12499, 12500}},
                      Pripad{100000, 8, 1000, {0}}, Pripad{100000, 8, 1000, {99999}},
                      Pripad{7, 8, 1, {6, 3}}));

// The threads follow the cores the caller may run on: pinned to one, a list
// long enough for every core runs on the calling thread alone; unpinned, the
// count is what it was before and the list spreads again.
TEST(SoubezneVlakna, SledujiJadraVolajiciho) {
  const auto vlakna = [] {
    std::mutex zamek;
    std::set<std::thread::id> id;
    ProvedPoUsecich(200000, [&](std::size_t, std::size_t) {
      const std::lock_guard<std::mutex> z(zamek);
      id.insert(std::this_thread::get_id());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    return id;
  };
  const unsigned predtim = PocetVlaken();
  {
    const testy::JednoJadro jadro;
    EXPECT_EQ(PocetVlaken(), 1u);
    EXPECT_EQ(vlakna(), std::set<std::thread::id>{std::this_thread::get_id()});
  }
  EXPECT_EQ(PocetVlaken(), predtim);
  if (predtim > 1) {
    EXPECT_GT(vlakna().size(), 1u);
  }
}

TEST(SoubezneFPU, PriznakyUsekuJsouPriznakyVolajiciho) {
  // A segment that divides by zero leaves the flag, as the loop run here would.
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile Extended nula = 0.0L;
  ProvedPoUsecich(
      8000,
      [&](std::size_t od, std::size_t po) {
        for (std::size_t i = od; i < po; ++i)
          if (i == 7000) {
            volatile Extended v = 1.0L / nula;
            (void)v;
          }
      },
      4, 1000);
  EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
  EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_OVERFLOW));
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(SoubezneFPU, UsekyPocitajiVZaokrouhleniVolajiciho) {
  const int puvodni = std::fegetround();
  ASSERT_EQ(std::fesetround(FE_DOWNWARD), 0);
  std::vector<Extended> v(4000);
  ProvedPoUsecich(
      v.size(),
      [&](std::size_t od, std::size_t po) {
        volatile Extended tri = 3.0L;
        for (std::size_t i = od; i < po; ++i) v[i] = 1.0L / tri;
      },
      4, 1000);
  std::fesetround(puvodni);
  volatile Extended tri = 3.0L;
  const Extended nejblizsi = 1.0L / tri;
  for (const Extended x : v) ASSERT_LT(x, nejblizsi);
}

}  // namespace
