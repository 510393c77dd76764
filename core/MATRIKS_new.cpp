/*
 * Stores the matrix as r_ rows of s_ values and reads and writes it from 1 through checked calls.
 * Scaling, addition and multiplication are built from those calls alone. Each arithmetic routine
 * sizes its result with VytvorMatici first, so its loops stay in range and the uspech answers go
 * unread.
 */
#include "core/MATRIKS_new.h"

#include <utility>

Matice::Matice(std::uint16_t r, std::uint16_t s) { Velikost(r, s); }

// Rows are resized before each row's length, so added rows also get s zeros; shrinking drops the
// trailing values.
void Matice::Velikost(std::uint16_t r, std::uint16_t s) {
  prvky_.resize(r);
  for (auto& radek : prvky_) radek.resize(s, 0.0L);
  r_ = r;
  s_ = s;
}

bool Matice::ZapisPrvek(std::uint16_t radek, std::uint16_t sloupec, Extended hodnota) {
  // The check runs on 1-based indices before the subtraction, since index 0 would wrap to a huge
  // position.
  if (radek > r_ || sloupec > s_ || radek == 0 || sloupec == 0) return false;
  prvky_[radek - 1u][sloupec - 1u] = hodnota;
  return true;
}

bool Matice::CtiPrvek(std::uint16_t radek, std::uint16_t sloupec, Extended& hodnota) const {
  if (radek > r_ || sloupec > s_ || radek == 0 || sloupec == 0) return false;
  hodnota = prvky_[radek - 1u][sloupec - 1u];
  return true;
}

std::unique_ptr<Matice> VytvorMatici(std::uint16_t r, std::uint16_t s) { return std::make_unique<Matice>(r, s); }

bool RozmerMatice(const Matice* matice, std::uint16_t& r, std::uint16_t& s) {
  if (matice == nullptr) return false;
  r = matice->r();
  s = matice->s();
  return true;
}

bool ZapisHodnotu(Matice& matice, std::uint16_t radek, std::uint16_t sloupec, Extended hodnota) {
  return matice.ZapisPrvek(radek, sloupec, hodnota);
}

Extended CtiHodnotu(const Matice& matice, std::uint16_t radek, std::uint16_t sloupec, bool& uspech) {
  Extended hodnota = 0.0L;
  uspech = matice.CtiPrvek(radek, sloupec, hodnota);
  return hodnota;
}

void UvolniMatici(std::unique_ptr<Matice> matice) { matice.reset(); }

std::unique_ptr<Matice> NasobCislem(const Matice& m, Extended x) {
  std::uint16_t r = 0, s = 0;
  RozmerMatice(&m, r, s);
  auto vysledek = VytvorMatici(r, s);
  bool uspech = false;
  for (unsigned i = 1; i <= r; ++i)
    for (unsigned j = 1; j <= s; ++j) ZapisHodnotu(*vysledek, i, j, x * CtiHodnotu(m, i, j, uspech));
  return vysledek;
}

std::unique_ptr<Matice> SectiMatice(const Matice& a, const Matice& b) {
  std::uint16_t ra = 0, sa = 0, rb = 0, sb = 0;
  RozmerMatice(&a, ra, sa);
  RozmerMatice(&b, rb, sb);
  auto vysledek = VytvorMatici(ra, sa);
  // The result is already made, so a mismatch returns it filled with zeros.
  if (ra != rb || sa != sb || ra == 0) return vysledek;
  bool uspech = false;
  for (unsigned i = 1; i <= ra; ++i)
    for (unsigned j = 1; j <= sa; ++j) {
      const Extended ai = CtiHodnotu(a, i, j, uspech);
      const Extended bi = CtiHodnotu(b, i, j, uspech);
      ZapisHodnotu(*vysledek, i, j, ai + bi);
    }
  return vysledek;
}

std::unique_ptr<Matice> NasobMatice(const Matice& a, const Matice& b) {
  std::uint16_t ra = 0, sa = 0, rb = 0, sb = 0;
  RozmerMatice(&a, ra, sa);
  RozmerMatice(&b, rb, sb);
  // Example: R (3 x 3) times P (3 x 1) gives 3 x 1; reversed, 1 != 3 gives nullptr.
  if (sa != rb) return nullptr;
  auto vysledek = VytvorMatici(ra, sb);
  bool uspech = false;
  for (unsigned i = 1; i <= ra; ++i)
    for (unsigned j = 1; j <= sb; ++j) {
      Extended soucet = 0.0L;
      // Terms are summed from k = 1 upward, the order the prepared Helmert key repeats to match
      // bit for bit.
      for (unsigned k = 1; k <= sa; ++k) soucet = soucet + CtiHodnotu(a, i, k, uspech) * CtiHodnotu(b, k, j, uspech);
      ZapisHodnotu(*vysledek, i, j, soucet);
    }
  return vysledek;
}
