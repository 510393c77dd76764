#include "core/Soubezne.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The list is cut into this many segments per thread, taken in turn by
// whichever thread is free: a thread held up by other work on the machine
// takes fewer, and the others are not left waiting for it.
constexpr std::size_t kUsekuNaVlakno = 16;

struct Vysledek {
  std::exception_ptr chyba;
  int priznaky = 0;
  std::fexcept_t stav{};
};

}  // namespace

unsigned PocetVlaken() {
  // The cores this thread may run on: a process limited to fewer (taskset, a
  // container's CPU set) would only crowd more threads onto them.
  cpu_set_t jadra;
  if (sched_getaffinity(0, sizeof jadra, &jadra) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&jadra)));
  return std::max(1u, std::thread::hardware_concurrency());
}

void ProvedPoUsecich(std::size_t pocet, const std::function<void(std::size_t, std::size_t)>& usek) {
  ProvedPoUsecich(pocet, usek, PocetVlaken(), kNejmeneBoduNaVlakno);
}

void ProvedPoUsecich(std::size_t pocet, const std::function<void(std::size_t, std::size_t)>& usek,
                     unsigned vlaken, std::size_t nejmene) {
  ProvedPoUsecich(
      pocet, [&usek](std::size_t od, std::size_t po, unsigned) { usek(od, po); }, vlaken, nejmene);
}

void ProvedPoUsecich(std::size_t pocet, const std::function<void(std::size_t, std::size_t, unsigned)>& usek) {
  ProvedPoUsecich(pocet, usek, PocetVlaken(), kNejmeneBoduNaVlakno);
}

void ProvedPoUsecich(std::size_t pocet, const std::function<void(std::size_t, std::size_t, unsigned)>& usek,
                     unsigned vlaken, std::size_t nejmene) {
  nejmene = std::max<std::size_t>(nejmene, 1);
  const std::size_t pracovniku =
      std::min<std::size_t>(std::max(vlaken, 1u), std::max<std::size_t>(pocet / nejmene, 1));
  if (pracovniku <= 1) {
    if (pocet > 0) usek(0, pocet, 0);
    return;
  }
  const std::size_t useku = std::min(pocet, pracovniku * kUsekuNaVlakno);

  std::fenv_t prostredi;
  std::fegetenv(&prostredi);
  std::vector<Vysledek> vysledky(useku);
  std::atomic<std::size_t> dalsi{0};
  // The lowest segment that failed so far: a segment beyond it need not run, as
  // the loop would never have reached it.
  std::atomic<std::size_t> prvniChybny{useku};
  const auto prace = [&](unsigned vlakno) {
    std::fesetenv(&prostredi);
    for (std::size_t k; (k = dalsi.fetch_add(1)) < useku;) {
      if (k > prvniChybny.load()) continue;
      Vysledek& v = vysledky[k];
      std::feclearexcept(FE_ALL_EXCEPT);
      try {
        usek(pocet * k / useku, pocet * (k + 1) / useku, vlakno);
      } catch (...) {
        v.chyba = std::current_exception();
        for (std::size_t f = prvniChybny.load(); k < f && !prvniChybny.compare_exchange_weak(f, k);) {
        }
      }
      v.priznaky = std::fetestexcept(FE_ALL_EXCEPT);
      std::fegetexceptflag(&v.stav, FE_ALL_EXCEPT);
    }
  };
  {
    std::vector<std::jthread> vlakna;
    vlakna.reserve(pracovniku - 1);
    for (std::size_t k = 1; k < pracovniku; ++k) {
      try {
        vlakna.emplace_back(prace, static_cast<unsigned>(k));
      } catch (const std::system_error&) {
        break;  // no more threads to be had: the segments go to those there are
      }
    }
    prace(0);  // this thread takes segments too
  }  // every thread joins here

  // The caller's environment and flags as they were, plus what the segments
  // before the first failing one raised.
  std::fesetenv(&prostredi);
  for (const Vysledek& v : vysledky) {
    if (v.chyba) std::rethrow_exception(v.chyba);
    if (v.priznaky) std::fesetexceptflag(&v.stav, v.priznaky);
  }
}
