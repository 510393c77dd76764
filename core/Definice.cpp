#include "core/Definice.h"

#include "core/CtiData.h"
#include "core/Chyby.h"

std::string PrvnichZnaku(std::string_view text, std::size_t znaku) {
  std::size_t konec = 0;
  for (std::size_t i = 0; konec < text.size() && i < znaku; ++i) {
    ++konec;  // past the lead byte, then past its continuation bytes
    while (konec < text.size() && (static_cast<unsigned char>(text[konec]) & 0xC0) == 0x80) ++konec;
  }
  return std::string(text.substr(0, konec));
}

void NastavPuvodniParametry(TParametry& p) {
  p.tx_bw = 570.83789L;
  p.ty_bw = 85.682641L;
  p.tz_bw = 462.84673L;
  p.m_bw = 0.0000035610256L;
  p.rx_bw = 4.9984501L;
  p.ry_bw = 1.5867074L;
  p.rz_bw = 5.2611106L;
  p.tx_wb = -570.8285L;
  p.ty_wb = -85.676889L;
  p.tz_wb = -462.84202L;
  p.m_wb = -0.0000035623099L;
  p.rx_wb = -4.9984037L;
  p.ry_wb = -1.5867164L;
  p.rz_wb = -5.2610779L;
  p.a_bessel = 6377397.1551L;
  p.b_bessel = 6356078.9629L;
  p.a_wgs = 6378137.0L;
  p.b_wgs = 6356752.3142L;
  p.ferro = 17.666666667L;  // 17 deg 40' to nine decimals, not 17 + 2/3
  p.ohrada = 5000.0L;
}

void NastavPuvodniPresnost(TPresnost& p) {
  p.xyz_x = 3;
  p.xyz_y = 3;
  p.xyz_z = 3;
  p.blh_b = 8;
  p.blh_l = 8;
  p.blh_h = 3;
  p.xyh_x = 3;
  p.xyh_y = 3;
  p.xyh_h = 3;
}

void NactiParametry(const TStringList& radky, TParametry& p) {
  // The file order, which is not the record order.
  Extended* const pole[20] = {&p.a_wgs, &p.b_wgs, &p.a_bessel, &p.b_bessel, &p.ferro,
                              &p.tx_bw, &p.ty_bw, &p.tz_bw, &p.rx_bw, &p.ry_bw, &p.rz_bw, &p.m_bw,
                              &p.tx_wb, &p.ty_wb, &p.tz_wb, &p.rx_wb, &p.ry_wb, &p.rz_wb, &p.m_wb,
                              &p.ohrada};
  for (std::size_t i = 0; i < 20; ++i) {
    if (i >= radky.size()) throw ChybaIndexu(static_cast<long long>(i));
    *pole[i] = TextNaCislo(OrizniRidici(radky[i]));
  }
}

bool NevhodneParametry(TParametry p) {
  // Written as "not (good)" so that a NaN fails every test.
  bool spatne = false;
  spatne |= !(p.a_bessel > 0.0L);
  spatne |= !(p.b_bessel > 0.0L);
  spatne |= !(p.a_wgs > 0.0L);
  spatne |= !(p.b_wgs > 0.0L);
  spatne |= !(p.ferro >= 0.0L && p.ferro <= 360.0L);
  spatne |= !(p.ohrada > 0.0L);
  return spatne;
}
