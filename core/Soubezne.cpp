#include "core/Soubezne.h"

#include <algorithm>
#include <cfenv>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Below this a thread costs more than it saves, even for the cheapest route.
constexpr std::size_t kNejmeneBoduNaVlakno = 2000;

struct Vysledek {
  std::exception_ptr chyba;
  int priznaky = 0;
  std::fexcept_t stav{};
};

}  // namespace

void ProvedPoUsecich(std::size_t pocet, const std::function<void(std::size_t, std::size_t)>& usek) {
  ProvedPoUsecich(pocet, usek, std::max(1u, std::thread::hardware_concurrency()), kNejmeneBoduNaVlakno);
}

void ProvedPoUsecich(std::size_t pocet, const std::function<void(std::size_t, std::size_t)>& usek,
                     unsigned vlaken, std::size_t nejmene) {
  nejmene = std::max<std::size_t>(nejmene, 1);
  const std::size_t useku =
      std::min<std::size_t>(std::max(vlaken, 1u), std::max<std::size_t>(pocet / nejmene, 1));
  if (useku <= 1) {
    if (pocet > 0) usek(0, pocet);
    return;
  }

  std::fenv_t prostredi;
  std::fegetenv(&prostredi);
  std::vector<Vysledek> vysledky(useku);
  const auto prace = [&](std::size_t k) {
    Vysledek& v = vysledky[k];
    std::fesetenv(&prostredi);
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
      usek(pocet * k / useku, pocet * (k + 1) / useku);
    } catch (...) {
      v.chyba = std::current_exception();
    }
    v.priznaky = std::fetestexcept(FE_ALL_EXCEPT);
    std::fegetexceptflag(&v.stav, FE_ALL_EXCEPT);
  };
  {
    std::vector<std::jthread> vlakna;
    vlakna.reserve(useku);
    for (std::size_t k = 0; k < useku; ++k) {
      try {
        vlakna.emplace_back(prace, k);
      } catch (const std::system_error&) {
        prace(k);  // no thread to be had: this piece runs here
      }
    }
  }  // every thread joins here

  // The caller's environment and flags as they were, plus what the pieces raised.
  std::fesetenv(&prostredi);
  for (const Vysledek& v : vysledky) {
    if (v.chyba) std::rethrow_exception(v.chyba);
    if (v.priznaky) std::fesetexceptflag(&v.stav, v.priznaky);
  }
}
