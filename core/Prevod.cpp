#include "core/Prevod.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/Chyby.h"
#include "core/Goniometrie.h"
#include "core/MATRIKS_new.h"
#include "core/Mocnina.h"

namespace {

// --- Constants of the similarity transformation and the ellipsoid conversions.
constexpr Extended kPi = 3.1415926535897932385L;
constexpr Extended kDvePi = 6.283185307179586477L;
constexpr Extended kTolerance = 1e-16L;  // latitude change [rad] that ends the iteration
// The height of the last pass comes from the latitude that pass started with,
// known to the tolerance: p / cos B - N then carries an error of up to about
// N 1e-16 / |cos B| (measured: 0.15 mm where |cos B| is 1e-6, 2.7 mm at 1e-7,
// metres nearer the pole). Within this of the pole the height is taken from
// Z instead, where that latitude error costs nothing; farther out the error
// stays below a millimetre and the height is the one it always was.
constexpr Extended kCosUPolu = 1e-6L;

// --- Constants of the Krovak projection.
constexpr Extended kFerro = 0.30834150118566489192L;      // 17 deg 40' [rad], Ferro west of Greenwich
constexpr Extended kStupnuNaRadian = 57.295779513082320877L;
constexpr Extended kRadianuNaStupen = 0.017453292519943295769L;
constexpr float kFi0 = 49.5f;                             // latitude of the series [deg]
constexpr Extended kU0Stupne = 49.4599572916667L;         // sphere latitude at 49.5 deg [deg]
constexpr Extended kU0Radiany = 0.863239102635361L;       // the same [rad], its own constant
constexpr Extended kAlfa = 1.000597498372L;
constexpr Extended kUk = 1.04216856385322L;
constexpr Extended kVk = 0.742208135432484L;
constexpr Extended kN = 0.97992470462083L;
constexpr Extended kJednaLomenoN = 1.02048656930936L;     // 1/n as published, not computed from n
constexpr Extended kK = 9.93100876732582L;
constexpr Extended kRo0 = 1298039.0046L;
constexpr Extended kPiCtvrtiny = 0.78539816339744830963L;
constexpr float kDva = 2.0f;

constexpr Extended kA1 = 0.998585979496L;
constexpr Extended kA2 = 8.650351075e-5L;
constexpr Extended kA3 = 1.510901e-7L;
constexpr Extended kA4 = 1.173673e-8L;
constexpr Extended kA5 = 1.8e-12L;
constexpr Extended kB1 = 1.001416022789L;
constexpr Extended kB2 = 8.687150417e-5L;
constexpr Extended kB3 = 1.670197e-7L;
constexpr Extended kB4 = 1.175089e-8L;

// --- Floating-point faults.
//
// The arithmetic runs with the hardware exceptions masked, so a fault only
// raises a status flag and yields a NaN or an infinity. Each routine watches
// the flags over its computation and raises the error of the first check that
// sees one; values given in (a NaN, an infinity) are caught by the test of the
// results, which they reach without raising any flag.
// Bariera (core/Chyby.h) keeps the arithmetic between the clearing and the
// test.

// Throws when a result is not a finite number: a NaN as an invalid operation,
// an infinity as an overflow.
template <typename... T>
void OverKonecne(const T&... hodnoty) {
  if ((std::isnan(hodnoty) || ...)) throw NeplatnaOperace();
  if ((std::isinf(hodnoty) || ...)) throw Preteceni();
}

// Watches the flags over one routine's computation, and keeps the caller's:
// whoever watches a longer computation that calls these routines still sees
// what was raised before the call.
//
// Reading the flags waits for all the arithmetic before it, so a routine
// runs first without reading them between its steps (see Vypocti) and only
// when its end finds a fault again with every check.
class Straz {
 public:
  // poKrocich: every step is checked. The flags are read once; only flags
  // that are set are saved and cleared, since saving and setting them stores
  // and loads the whole floating-point environment.
  explicit Straz(bool poKrocich = true) : poKrocich_(poKrocich), puvodni_(std::fetestexcept(kSledovane)) {
    if (puvodni_) {
      std::fegetexceptflag(&ulozene_, kSledovane);
      std::feclearexcept(kSledovane);
    }
  }
  ~Straz() {
    if (cistyKonec_ && puvodni_ == 0) return;  // nothing raised, nothing to restore
    if (std::fetestexcept(kSledovane) == puvodni_) return;
    if (puvodni_) {
      std::fesetexceptflag(&ulozene_, kSledovane);
    } else {
      std::feclearexcept(kSledovane);
    }
  }
  Straz(const Straz&) = delete;
  Straz& operator=(const Straz&) = delete;

  // After a step. Checked: throws the error of a flag raised since
  // construction, else true. Unchecked: reads no flag, and is false when a
  // value is not finite, so that the computation can stop there.
  template <typename... T>
  bool Over(T&... hodnoty) const {
    Bariera(hodnoty...);
    if (poKrocich_) {
      ZkontrolujPriznakyFPU();
      return true;
    }
    return (std::isfinite(hodnoty) && ...);
  }

  // After the routine's last arithmetic: true when no flag has been raised
  // and every result is finite. Checked, it throws instead (the error of a
  // flag, then OverKonecne). No flag can rise after it, so on a clean end the
  // destructor need not read the flags again.
  template <typename... T>
  bool Konec(T&... hodnoty) const {
    Bariera(hodnoty...);
    if (poKrocich_) {
      ZkontrolujPriznakyFPU();
      OverKonecne(hodnoty...);
      cistyKonec_ = true;
    } else {
      cistyKonec_ = std::fetestexcept(kSledovane) == 0 && (std::isfinite(hodnoty) && ...);
    }
    return cistyKonec_;
  }

 private:
  static constexpr int kSledovane = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  bool poKrocich_;
  int puvodni_;
  std::fexcept_t ulozene_{};
  mutable bool cistyKonec_ = false;
};

// Runs vypocet(straz), a computation that checks its steps with straz.Over
// and ends with return straz.Konec(...), first unchecked; when its end finds
// a fault, again checked, which throws the error of the first faulty step as
// the computation checked step by step always did. The arithmetic is the same
// both times, so a clean end gives the checked computation's values.
template <typename F>
void Vypocti(F vypocet) {
  {
    const Straz straz(false);
    if (vypocet(straz)) return;
  }
  const Straz straz(true);
  vypocet(straz);
}

// The result of a routine, with the point's number.
void ZapisBod(TBod& bod, TBod& vysledek, Extended x, Extended y, Extended z) {
  vysledek.cislo = std::move(bod.cislo);
  vysledek.x = x;
  vysledek.y = y;
  vysledek.z = z;
}

// The end of a routine checked as it goes: a fault anywhere in the
// computation throws, and only a finite result is written.
void ZapisVysledek(const Straz& straz, TBod& bod, TBod& vysledek, Extended x, Extended y, Extended z) {
  straz.Konec(x, y, z);
  ZapisBod(bod, vysledek, x, y, z);
}

// The first step of the ellipsoid routines: the point's coordinates and the
// semi-axes pinned after the flags were cleared, then e2 := the squared first
// eccentricity of the ellipsoid a, b, checked as straz.Over.
bool Excentricita(const Straz& straz, TBod& bod, Extended a, Extended b, Extended& e2) {
  Bariera(bod.x, bod.y, bod.z, a, b);
  e2 = (a * a - b * b) / (a * a);
  return straz.Over(e2);
}

}  // namespace

void Helmert(TBod bod, TParametry parametry, TBod& vysledek) {
  Straz straz;
  Bariera(bod.x, bod.y, bod.z, parametry.tx_bw, parametry.ty_bw, parametry.tz_bw, parametry.m_bw, parametry.rx_bw,
          parametry.ry_bw, parametry.rz_bw);

  const Extended wx = ((parametry.rx_bw / 3600.0L) * kPi) / 180.0L;
  const Extended wy = ((parametry.ry_bw / 3600.0L) * kPi) / 180.0L;
  const Extended wz = ((parametry.rz_bw / 3600.0L) * kPi) / 180.0L;
  const Extended k = parametry.m_bw + 1.0L;

  auto p = VytvorMatici(3, 1);
  auto t = VytvorMatici(3, 1);
  auto r = VytvorMatici(3, 3);
  ZapisHodnotu(*p, 1, 1, bod.x);
  ZapisHodnotu(*p, 2, 1, bod.y);
  ZapisHodnotu(*p, 3, 1, bod.z);
  ZapisHodnotu(*t, 1, 1, parametry.tx_bw);
  ZapisHodnotu(*t, 2, 1, parametry.ty_bw);
  ZapisHodnotu(*t, 3, 1, parametry.tz_bw);
  r->ZapisPrvek(1, 1, 1.0L);
  r->ZapisPrvek(1, 2, -wz);
  r->ZapisPrvek(1, 3, wy);
  r->ZapisPrvek(2, 1, wz);
  r->ZapisPrvek(2, 2, 1.0L);
  r->ZapisPrvek(2, 3, -wx);
  r->ZapisPrvek(3, 1, -wy);
  r->ZapisPrvek(3, 2, wx);
  r->ZapisPrvek(3, 3, 1.0L);

  auto q1 = NasobMatice(*r, *p);
  auto q2 = NasobCislem(*q1, k);
  UvolniMatici(std::move(q1));
  auto q3 = SectiMatice(*t, *q2);

  bool uspech = false;
  Extended x = CtiHodnotu(*q3, 1, 1, uspech);
  Extended y = CtiHodnotu(*q3, 2, 1, uspech);
  Extended z = CtiHodnotu(*q3, 3, 1, uspech);
  UvolniMatici(std::move(p));
  UvolniMatici(std::move(q3));
  UvolniMatici(std::move(q2));
  UvolniMatici(std::move(t));
  UvolniMatici(std::move(r));

  ZapisVysledek(straz, bod, vysledek, x, y, z);
}

TKlicHelmert PripravKlic(TParametry parametry) {
  constexpr int kSledovane = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  TKlicHelmert klic;
  klic.parametry = parametry;
  std::fexcept_t ulozene;
  std::fegetexceptflag(&ulozene, kSledovane);
  std::feclearexcept(kSledovane);
  Bariera(parametry.m_bw, parametry.rx_bw, parametry.ry_bw, parametry.rz_bw);
  klic.wx = ((parametry.rx_bw / 3600.0L) * kPi) / 180.0L;
  klic.wy = ((parametry.ry_bw / 3600.0L) * kPi) / 180.0L;
  klic.wz = ((parametry.rz_bw / 3600.0L) * kPi) / 180.0L;
  klic.k = parametry.m_bw + 1.0L;
  Bariera(klic.wx, klic.wy, klic.wz, klic.k);
  // A flag raised here would be raised again by every point: such a key is
  // not used, and each point works it out and fails as it always did.
  klic.pripraven = std::fetestexcept(kSledovane) == 0;
  std::fesetexceptflag(&ulozene, kSledovane);
  return klic;
}

void Helmert(TBod bod, const TKlicHelmert& klic, TBod& vysledek) {
  if (!klic.pripraven) {
    Helmert(std::move(bod), klic.parametry, vysledek);
    return;
  }
  Straz straz;
  Bariera(bod.x, bod.y, bod.z);
  const TParametry& p = klic.parametry;
  // The products and sums of the matrix routines, in their order: each
  // element of R.P summed from zero, then times k, then added to T.
  Extended s1 = 0.0L;
  s1 = s1 + 1.0L * bod.x;
  s1 = s1 + -klic.wz * bod.y;
  s1 = s1 + klic.wy * bod.z;
  Extended s2 = 0.0L;
  s2 = s2 + klic.wz * bod.x;
  s2 = s2 + 1.0L * bod.y;
  s2 = s2 + -klic.wx * bod.z;
  Extended s3 = 0.0L;
  s3 = s3 + -klic.wy * bod.x;
  s3 = s3 + klic.wx * bod.y;
  s3 = s3 + 1.0L * bod.z;
  Extended x = p.tx_bw + klic.k * s1;
  Extended y = p.ty_bw + klic.k * s2;
  Extended z = p.tz_bw + klic.k * s3;

  ZapisVysledek(straz, bod, vysledek, x, y, z);
}

TParametry KlicWgsNaBessel(TParametry p) {
  p.tx_bw = p.tx_wb;
  p.ty_bw = p.ty_wb;
  p.tz_bw = p.tz_wb;
  p.m_bw = p.m_wb;
  p.rx_bw = p.rx_wb;
  p.ry_bw = p.ry_wb;
  p.rz_bw = p.rz_wb;
  return p;
}

void XYZnaBLH(TBod bod, TBod& vysledek, Extended a, Extended b, int* pruchody) {
  Extended B, L, h;
  Vypocti([&](const Straz& straz) {
    Extended e2;
    if (!Excentricita(straz, bod, a, b, e2)) return false;
    const Extended X = bod.x, Y = bod.y, Z = bod.z;

    L = std::atan2(Y, X);
    if (L < 0.0L) L = L + kDvePi;
    const Extended p = std::sqrt(X * X + Y * Y);

    Extended zp = Z / p;
    if (!straz.Over(zp)) return false;
    B = Atan(zp * (e2 / (1.0L - e2) + 1.0L));

    Extended delta = 1.0L;
    h = 1.0L;
    int pruchod = 0;
    for (; delta > kTolerance && pruchod < kMaxPruchoduBLH; ++pruchod) {
      Extended sinB, cosB;
      SinCos(B, sinB, cosB);
      const Extended N = a / std::sqrt(1.0L - e2 * (sinB * sinB));
      h = std::fabs(cosB) < kCosUPolu ? Z / sinB - N * (1.0L - e2) : p / cosB - N;
      const Extended B2 = Atan((Z / p) / (1.0L - (N * e2) / (N + h)));
      delta = std::fabs(B2 - B);
      B = B2;
    }
    if (pruchody) *pruchody = pruchod;
    const bool cisty = straz.Konec(B, L, h);
    // Stopped by the cap, the estimate can be off by radians: no result.
    if (cisty && delta > kTolerance) throw NeplatnaOperace();
    return cisty;
  });
  ZapisBod(bod, vysledek, B, L, h);
}

void BLHnaXYZ(TBod bod, TBod& vysledek, Extended a, Extended b) {
  Extended x, y, z;
  Vypocti([&](const Straz& straz) {
    Extended e2;
    if (!Excentricita(straz, bod, a, b, e2)) return false;
    const Extended B = bod.x, L = bod.y, h = bod.z;
    Extended sinB, cosB, sinL, cosL;
    SinCos(B, sinB, cosB);
    SinCos(L, sinL, cosL);
    const Extended N = a / std::sqrt(1.0L - e2 * (sinB * sinB));

    x = cosL * (cosB * (N + h));
    y = sinL * (cosB * (N + h));
    z = sinB * ((1.0L - e2) * N + h);
    return straz.Konec(x, y, z);
  });
  ZapisBod(bod, vysledek, x, y, z);
}

void BLHnaJTSK(TBod bod, TBod& vysledek) {
  Extended x, y;
  Vypocti([&](const Straz& straz) {
    Bariera(bod.x, bod.y);

    const Extended LF = bod.y + kFerro;
    const Extended d = bod.x * kStupnuNaRadian - kFi0;
    const Extended d2 = d * d;
    const Extended d3 = d * d2;
    const Extended d4 = d2 * d2;
    const Extended d5 = d * d4;
    Extended t = kA2 * d2 + kA1 * d;
    t = t - kA3 * d3;
    t = t - kA4 * d4;
    Extended Ustupne = (t - kA5 * d5) + kU0Stupne;
    if (!straz.Over(Ustupne)) return false;
    const Extended U = Ustupne * kRadianuNaStupen;
    const Extended V = kAlfa * LF;
    Extended sinU, cosU, sinDV, cosDV;
    SinCos(U, sinU, cosU);
    SinCos(kVk - V, sinDV, cosDV);
    Extended S = std::asin((cosU * std::cos(kUk)) * cosDV + sinU * std::sin(kUk));
    if (!straz.Over(S)) return false;
    Extended D = std::asin((cosU * sinDV) / Cos(S));
    if (!straz.Over(D)) return false;
    Extended q = Mocnina(kK / Tan(S / kDva + kPiCtvrtiny), kN);
    if (!straz.Over(q)) return false;
    const Extended ro = kRo0 * q;
    const Extended eps = kN * D;
    Extended sinEps, cosEps;
    SinCos(eps, sinEps, cosEps);
    x = ro * cosEps;
    y = ro * sinEps;
    return straz.Konec(x, y);
  });
  ZapisBod(bod, vysledek, x, y, bod.z);
}

void JTSKnaBLH(TBod bod, TBod& vysledek) {
  Extended B, L;
  Vypocti([&](const Straz& straz) {
    Bariera(bod.x, bod.y);

    const Extended X = bod.x, Y = bod.y;
    const Extended eps = std::atan2(Y, X);
    const Extended ro = std::sqrt(X * X + Y * Y);
    const Extended q = Mocnina(ro / kRo0, kJednaLomenoN);
    Extended Kq = kK / q;
    if (!straz.Over(Kq)) return false;
    const Extended S = (Atan(Kq) - kPiCtvrtiny) * kDva;
    const Extended D = eps / kN;
    Extended sinS, cosS, sinD, cosD;
    SinCos(S, sinS, cosS);
    SinCos(D, sinD, cosD);
    Extended U = std::asin(sinS * std::sin(kUk) - (cosS * std::cos(kUk)) * cosD);
    if (!straz.Over(U)) return false;
    Extended V = kVk - std::asin((cosS * sinD) / Cos(U));
    if (!straz.Over(V)) return false;
    const Extended d = (U - kU0Radiany) * kStupnuNaRadian;
    const Extended d2 = d * d;
    const Extended d3 = d * d2;
    const Extended d4 = d2 * d2;
    Extended t = kB1 * d - kB2 * d2;
    t = t + kB3 * d3;
    t = t + kB4 * d4;
    const Extended Bstupne = t + kFi0;
    B = Bstupne * kRadianuNaStupen;
    L = V / kAlfa - kFerro;
    return straz.Konec(B, L);
  });
  ZapisBod(bod, vysledek, B, L, bod.z);
}

namespace {

const char* SlovoSystemu(int system) {
  switch (system) {
    case sysWGS84: return "WGS84 ";
    case sysBessel: return "Bessel ";
    case sysJTSK: return "S-JTSK ";
    default: return "";
  }
}

const char* SlovoPoledniku(int polednik) {
  switch (polednik) {
    case polGreenwich: return ", Greenwich]";
    case polFerro: return ", Ferro]";
    // No meridian (a typed text that names none): the form alone, closed.
    default: return "]";
  }
}

std::string SlovoFormatu(int format, int polednik) {
  switch (format) {
    case fmtXYZ: return "[XYZ]";
    case fmtBLH: return std::string("[BLH") + SlovoPoledniku(polednik);
    case fmtXYH: return "[XYH]";
    default: return "";
  }
}

}  // namespace

std::string PopisPrevodu(TNastaveni nastaveni, int pocet) {
  return SlovoSystemu(nastaveni.system_vstup) + SlovoFormatu(nastaveni.format_vstup, nastaveni.polednik_vstup) +
         " \u2192\u2192\u2192 " + SlovoSystemu(nastaveni.system_vystup) +
         SlovoFormatu(nastaveni.format_vystup, nastaveni.polednik_vystup) + ",  po\u010Det bod\u016F:  " +
         std::to_string(pocet);
}
