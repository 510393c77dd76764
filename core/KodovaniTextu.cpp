#include "core/KodovaniTextu.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/Chyby.h"
#include "core/Soubezne.h"

namespace {

constexpr const char* kAnsiNazev = "Windows-1250";

// ---------------------------------------------------------------------------
// Windows-1250

// Bytes 80 to FF as Unicode. The five bytes the code page leaves undefined
// read as Windows reads them, as the C1 control character of the same number,
// and those characters are written back as the same bytes, so that a file
// holding one saves back as it was loaded.
constexpr char16_t kHorniPolovina[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  //
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  //
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  //
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  //
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  //
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  //
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  //
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  //
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  //
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  //
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  //
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  //
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// One byte's character as UTF-8.
struct ZnakUtf8 {
  char bajty[3] = {};
  unsigned char delka = 0;
};

// Writes the UTF-8 of a code point to bajty (room for four); returns its length.
constexpr std::size_t ZapisUtf8(char32_t kod, char* bajty) {
  if (kod < 0x80) {
    bajty[0] = static_cast<char>(kod);
    return 1;
  }
  if (kod < 0x800) {
    bajty[0] = static_cast<char>(0xC0 | (kod >> 6));
    bajty[1] = static_cast<char>(0x80 | (kod & 0x3F));
    return 2;
  }
  if (kod < 0x10000) {
    bajty[0] = static_cast<char>(0xE0 | (kod >> 12));
    bajty[1] = static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
    bajty[2] = static_cast<char>(0x80 | (kod & 0x3F));
    return 3;
  }
  bajty[0] = static_cast<char>(0xF0 | (kod >> 18));
  bajty[1] = static_cast<char>(0x80 | ((kod >> 12) & 0x3F));
  bajty[2] = static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
  bajty[3] = static_cast<char>(0x80 | (kod & 0x3F));
  return 4;
}

// Every byte of the code page as UTF-8.
constexpr std::array<ZnakUtf8, 256> VytvorDekodovani() {
  std::array<ZnakUtf8, 256> tabulka{};
  for (unsigned bajt = 0; bajt < 256; ++bajt) {
    char bajty[4] = {};
    const std::size_t delka = ZapisUtf8(bajt < 0x80 ? bajt : kHorniPolovina[bajt - 0x80], bajty);
    for (std::size_t i = 0; i < delka; ++i) tabulka[bajt].bajty[i] = bajty[i];
    tabulka[bajt].delka = static_cast<unsigned char>(delka);
  }
  return tabulka;
}
constexpr std::array<ZnakUtf8, 256> kDekodovani = VytvorDekodovani();

// For each byte, how many bytes its UTF-8 adds beyond the one, or kKonecRadku
// for CR and LF: the one look-up that the scan of a line needs per byte.
constexpr unsigned char kKonecRadku = 0xFF;
constexpr std::array<unsigned char, 256> VytvorTridy() {
  std::array<unsigned char, 256> tridy{};
  for (unsigned bajt = 0; bajt < 256; ++bajt)
    tridy[bajt] = static_cast<unsigned char>(kDekodovani[bajt].delka - 1);
  tridy['\r'] = tridy['\n'] = kKonecRadku;
  return tridy;
}
constexpr std::array<unsigned char, 256> kTridy = VytvorTridy();

// Unicode to the byte of the code page, up to its last character U+2122; 0
// where the code page has none.
constexpr char32_t kNejvyssiZnak = 0x2122;
constexpr std::array<unsigned char, kNejvyssiZnak + 1> VytvorKodovani() {
  std::array<unsigned char, kNejvyssiZnak + 1> tabulka{};
  for (unsigned bajt = 0x80; bajt < 0x100; ++bajt)
    tabulka[kHorniPolovina[bajt - 0x80]] = static_cast<unsigned char>(bajt);
  return tabulka;
}
constexpr std::array<unsigned char, kNejvyssiZnak + 1> kKodovani = VytvorKodovani();

// ---------------------------------------------------------------------------
// UTF-8

// Length of the valid UTF-8 character at p (1 to 4), or 0 when the bytes from
// p on are no character: a stray continuation byte, the lead byte of a five-
// or six-byte form, an over-long form, a surrogate, a code point above
// U+10FFFF, or a character cut off by konec.
inline std::size_t DelkaZnakuUtf8(const unsigned char* p, const unsigned char* konec) {
  const unsigned c = p[0];
  if (c < 0x80) return 1;
  const auto pokracovani = [](unsigned b) { return (b & 0xC0) == 0x80; };
  if (c < 0xC2) return 0;
  if (c < 0xE0) return konec - p >= 2 && pokracovani(p[1]) ? 2 : 0;
  if (c < 0xF0) {
    if (konec - p < 3) return 0;
    const unsigned dolni = c == 0xE0 ? 0xA0 : 0x80, horni = c == 0xED ? 0x9F : 0xBF;
    return p[1] >= dolni && p[1] <= horni && pokracovani(p[2]) ? 3 : 0;
  }
  if (c < 0xF5) {
    if (konec - p < 4) return 0;
    const unsigned dolni = c == 0xF0 ? 0x90 : 0x80, horni = c == 0xF4 ? 0x8F : 0xBF;
    return p[1] >= dolni && p[1] <= horni && pokracovani(p[2]) && pokracovani(p[3]) ? 4 : 0;
  }
  return 0;
}

// The code point of a character that DelkaZnakuUtf8 found valid.
inline char32_t KodZnakuUtf8(const unsigned char* p, std::size_t delka) {
  switch (delka) {
    case 1: return p[0];
    case 2: return (char32_t{p[0] & 0x1Fu} << 6) | (p[1] & 0x3Fu);
    case 3: return (char32_t{p[0] & 0x0Fu} << 12) | (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
    default:
      return (char32_t{p[0] & 0x07u} << 18) | (char32_t{p[1] & 0x3Fu} << 12) | (char32_t{p[2] & 0x3Fu} << 6) |
             (p[3] & 0x3Fu);
  }
}

// Appends the UTF-8 of a code point to text.
void PridejUtf8(std::string& text, char32_t kod) {
  char bajty[4];
  text.append(bajty, ZapisUtf8(kod, bajty));
}

// Eight bytes at once: a coordinate file is mostly ASCII.
constexpr std::uint64_t kHorniBity = 0x8080808080808080ull;
// The eight bytes from p as one word.
inline std::uint64_t Slovo(const unsigned char* p) {
  std::uint64_t slovo;
  std::memcpy(&slovo, p, sizeof slovo);
  return slovo;
}

// True when none of the eight bytes is beyond ASCII, a CR or a LF.
inline bool BezKoncuAZnakuNadAscii(std::uint64_t slovo) {
  constexpr std::uint64_t jednicky = 0x0101010101010101ull;
  const auto nulovyBajt = [](std::uint64_t s) { return (s - jednicky) & ~s & kHorniBity; };
  return ((slovo & kHorniBity) | nulovyBajt(slovo ^ (jednicky * '\n')) | nulovyBajt(slovo ^ (jednicky * '\r'))) == 0;
}

// The top bit of every byte of slovo that equals bajt, and no other bit.
inline std::uint64_t RovneBajty(std::uint64_t slovo, unsigned char bajt) {
  constexpr std::uint64_t nizsiBity = ~kHorniBity;
  const std::uint64_t x = slovo ^ (0x0101010101010101ull * bajt);
  return ~(((x & nizsiBity) + nizsiBity) | x) & kHorniBity;
}

// Whether bytes are valid UTF-8 and whether they hold a character beyond ASCII.
struct RozborUtf8 {
  bool platny = true;
  bool viceBajtovy = false;
};

// Reads bytes p .. konec as UTF-8, up to the first that are no character.
RozborUtf8 RozeberUtf8(const unsigned char* p, const unsigned char* konec) {
  RozborUtf8 rozbor;
  while (p < konec) {
    if (konec - p >= 8 && (Slovo(p) & kHorniBity) == 0) {
      p += 8;
    } else if (*p < 0x80) {
      ++p;
    } else {
      const std::size_t delka = DelkaZnakuUtf8(p, konec);
      if (delka == 0) return {false, rozbor.viceBajtovy};
      rozbor.viceBajtovy = true;
      p += delka;
    }
  }
  return rozbor;
}

// A byte as the message shows it: 0xC3.
std::string Hex(unsigned bajt) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", bajt & 0xFFu);
  return text;
}

// A code point as the message shows it: U+0416.
std::string KodZnaku(char32_t kod) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(kod));
  return text;
}

// ---------------------------------------------------------------------------
// Chunks of a large text, decoded or encoded on all cores

// Below this a chunk is not worth a thread of its own.
constexpr std::size_t kBajtuNaKus = 256 * 1024;

// How many chunks a text of this many bytes is cut into: one for a small text.
std::size_t PocetKusu(std::size_t bajtu) {
  return std::clamp<std::size_t>(bajtu / kBajtuNaKus, 1, std::size_t{PocetVlaken()} * 8);
}

// Calls prace(k) for every chunk k = 0 .. kusu - 1, spread over the cores.
void ProvedPoKusech(std::size_t kusu, const std::function<void(std::size_t)>& prace) {
  ProvedPoUsecich(
      kusu,
      [&prace](std::size_t od, std::size_t po) {
        for (std::size_t k = od; k < po; ++k) prace(k);
      },
      PocetVlaken(), 1);
}

// Turns running out of memory into the program's own error.
template <typename F>
auto SPameti(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    throw ChybaPametiSouboru("nedostatek paměti");
  } catch (const std::length_error&) {
    throw ChybaPametiSouboru("nedostatek paměti");
  }
}

// ---------------------------------------------------------------------------
// Decoding

enum class Kodovani { Ansi, Utf8, Utf16LE, Utf16BE };

// The name of an encoding in messages.
const char* Nazev(Kodovani kodovani) {
  switch (kodovani) {
    case Kodovani::Ansi: return kAnsiNazev;
    case Kodovani::Utf8: return "UTF-8";
    case Kodovani::Utf16LE: return "UTF-16LE";
    case Kodovani::Utf16BE: return "UTF-16BE";
  }
  return "";
}

// One chunk of a file. A chunk begins at the start of a line, and its lines
// go straight to their places in the list of the whole file: no line is made
// twice, so reading costs no more than the bytes and the list of lines.
struct KusRadku {
  std::string* radky = nullptr;  // the place of the chunk's first line
  std::size_t radku = 0;         // the lines written
  bool chybny = false;           // decoding stopped in the line after the last one written
  std::string bajty;             // the bytes there that are no character
};

// Past the line end at p (CR, LF or CR LF), or konec.
inline const unsigned char* ZaKoncemRadku(const unsigned char* p, const unsigned char* konec) {
  if (p == konec) return p;
  if (*p == '\r' && p + 1 < konec && p[1] == '\n') return p + 2;
  return p + 1;
}

// The UTF-16 unit at p, big-endian when velkyKonec.
inline char32_t JednotkaUtf16(const unsigned char* p, bool velkyKonec) {
  return velkyKonec ? (char32_t{p[0]} << 8) | p[1] : (char32_t{p[1]} << 8) | p[0];
}

// How many lines the Windows-1250 or UTF-8 bytes z .. konec hold, as the
// decoders below cut them: a line end (CR, LF or CR LF) closes a line, and
// bytes after the last one make one more. Neither encoding has a character
// whose bytes include a CR or a LF. Eight bytes at a time.
std::size_t PocetRadku8(const unsigned char* z, const unsigned char* konec) {
  std::size_t koncu = 0;
  bool cr = false;  // the byte before p is a CR
  const unsigned char* p = z;
  if constexpr (std::endian::native == std::endian::little) {
    for (; konec - p >= 8; p += 8) {
      const std::uint64_t slovo = Slovo(p);
      const std::uint64_t lf = RovneBajty(slovo, '\n'), crs = RovneBajty(slovo, '\r');
      if ((lf | crs) == 0) {
        cr = false;
        continue;
      }
      // A LF right after a CR ends no line of its own.
      const std::uint64_t crlf = ((crs << 8) & lf) | (cr ? lf & 0x80u : 0u);
      koncu += static_cast<std::size_t>(std::popcount(lf) + std::popcount(crs) - std::popcount(crlf));
      cr = (crs >> 63) != 0;
    }
  }
  for (; p < konec; ++p) {
    koncu += *p == '\r' || (*p == '\n' && !cr);
    cr = *p == '\r';
  }
  return koncu + (z < konec && konec[-1] != '\n' && konec[-1] != '\r');
}

// The same for UTF-16 bytes (big-endian when velkyKonec), unit by unit; a
// last odd byte belongs to a line.
std::size_t PocetRadku16(const unsigned char* z, const unsigned char* konec, bool velkyKonec) {
  std::size_t koncu = 0;
  bool cr = false, otevreny = false;
  const unsigned char* p = z;
  for (; konec - p >= 2; p += 2) {
    const char32_t jednotka = JednotkaUtf16(p, velkyKonec);
    koncu += jednotka == '\r' || (jednotka == '\n' && !cr);
    cr = jednotka == '\r';
    otevreny = jednotka != '\r' && jednotka != '\n';
  }
  return koncu + (otevreny || p < konec);
}

// Writes the lines of Windows-1250 bytes z .. konec to kus; every byte is a character.
void DekodujAnsi(const unsigned char* z, const unsigned char* konec, KusRadku& kus) {
  while (z < konec) {
    const unsigned char* p = z;
    std::size_t navic = 0;
    while (p < konec) {
      if (konec - p >= 8 && BezKoncuAZnakuNadAscii(Slovo(p))) {
        p += 8;
        continue;
      }
      const unsigned trida = kTridy[*p];
      if (trida == kKonecRadku) break;
      navic += trida;
      ++p;
    }
    const auto delka = static_cast<std::size_t>(p - z);
    std::string& radek = kus.radky[kus.radku++];
    if (navic == 0) {
      radek.assign(reinterpret_cast<const char*>(z), delka);
    } else {
      radek.resize(delka + navic);
      char* c = radek.data();
      for (const unsigned char* q = z; q < p; ++q) {
        const ZnakUtf8& znak = kDekodovani[*q];
        for (unsigned i = 0; i < znak.delka; ++i) *c++ = znak.bajty[i];
      }
    }
    z = ZaKoncemRadku(p, konec);
  }
}

// Writes the lines of UTF-8 bytes z .. konec to kus, or stops at the first
// bytes that are no character and marks kus as failed there.
void DekodujUtf8(const unsigned char* z, const unsigned char* konec, KusRadku& kus) {
  while (z < konec) {
    const unsigned char* p = z;
    while (p < konec) {
      if (konec - p >= 8 && BezKoncuAZnakuNadAscii(Slovo(p))) {
        p += 8;
      } else if (*p >= 0x80) {
        const std::size_t delka = DelkaZnakuUtf8(p, konec);
        if (delka == 0) {
          kus.chybny = true;
          kus.bajty = "bajt " + Hex(*p);
          return;
        }
        p += delka;
      } else if (*p == '\n' || *p == '\r') {
        break;
      } else {
        ++p;
      }
    }
    kus.radky[kus.radku++].assign(reinterpret_cast<const char*>(z), static_cast<std::size_t>(p - z));
    z = ZaKoncemRadku(p, konec);
  }
}

// The same for UTF-16 bytes, big-endian when velkyKonec; a surrogate must be
// one of a pair.
void DekodujUtf16(const unsigned char* z, const unsigned char* konec, bool velkyKonec, KusRadku& kus) {
  const auto jednotka = [velkyKonec](const unsigned char* p) { return JednotkaUtf16(p, velkyKonec); };
  const auto chyba = [&kus](const unsigned char* p, std::size_t bajtu) {
    kus.chybny = true;
    kus.bajty = bajtu == 1 ? "bajt " + Hex(p[0]) : "bajty " + Hex(p[0]) + " " + Hex(p[1]);
  };
  while (z < konec) {
    std::string radek;
    const unsigned char* p = z;
    while (p < konec) {
      if (konec - p < 2) return chyba(p, 1);
      char32_t kod = jednotka(p);
      if (kod == '\n' || kod == '\r') break;
      std::size_t delka = 2;
      if (kod >= 0xD800 && kod < 0xE000) {
        // Only a high surrogate followed by a low one is a character.
        if (kod >= 0xDC00 || konec - p < 4) return chyba(p, 2);
        const char32_t nizsi = jednotka(p + 2);
        if (nizsi < 0xDC00 || nizsi >= 0xE000) return chyba(p, 2);
        kod = 0x10000 + ((kod - 0xD800) << 10) + (nizsi - 0xDC00);
        delka = 4;
      }
      PridejUtf8(radek, kod);
      p += delka;
    }
    kus.radky[kus.radku++] = std::move(radek);
    if (p == konec) break;
    const bool crlf = jednotka(p) == '\r' && konec - p >= 4 && jednotka(p + 2) == '\n';
    z = p + (crlf ? 4 : 2);
  }
}

// Where the chunks of a text begin: right after a LF (so never inside a
// character, nor between the CR and LF of one line end), the first at 0; the
// last entry is the end of the text.
std::vector<std::size_t> HraniceKusu(std::string_view text, Kodovani kodovani) {
  const std::size_t sirka = kodovani == Kodovani::Utf16LE || kodovani == Kodovani::Utf16BE ? 2 : 1;
  const std::string_view lf = kodovani == Kodovani::Utf16LE   ? std::string_view("\n\0", 2)
                              : kodovani == Kodovani::Utf16BE ? std::string_view("\0\n", 2)
                                                              : std::string_view("\n");
  const std::size_t kusu = PocetKusu(text.size());
  std::vector<std::size_t> hranice{0};
  for (std::size_t k = 1; k < kusu; ++k) {
    std::size_t p = std::max(text.size() / kusu * k, hranice.back());
    p -= p % sirka;
    while ((p = text.find(lf, p)) != std::string_view::npos && p % sirka != 0) ++p;
    if (p == std::string_view::npos || p + sirka >= text.size()) break;
    hranice.push_back(p + sirka);
  }
  hranice.push_back(text.size());
  return hranice;
}

// UTF-16 without a byte-order mark is looked for in this much of a file:
// such text shows itself in its first lines, and a 100 MB file costs no
// more to check than a small one.
constexpr std::size_t kVzorekUtf16 = 64 * 1024;

// UTF-16LE or UTF-16BE when text without a byte-order mark, followed by nul
// zero bytes, is most likely UTF-16, Windows-1250 otherwise. Every character
// up to U+00FF, ASCII and á, é, í, ó, ú, ý among them, has a zero high byte,
// so a coordinate file in UTF-16 has a zero at nearly every other byte, at
// odd offsets in UTF-16LE, at even ones in UTF-16BE; a Czech sentence full of
// ř, š and ž still keeps three quarters of them. A low byte is zero only in
// rare characters (Ā, U+2000) and in U+0000. Windows-1250 and UTF-8 text has
// no zero byte but a stray one, never half of the bytes at one parity, and
// zeros at both parities (binary numbers, UTF-32) are no UTF-16. Below four
// zero bytes a text is too short to tell from Windows-1250 with zeros in it.
//
// More zeros at the end than the last character holds (the high byte of a
// UTF-16LE character, at an odd offset) are those of an interrupted save, and
// such a file keeps that message: a save in place over a UTF-16 file with its
// mark writes the Windows-1250 text over the mark first, and a file killed
// then is the start of that text, old UTF-16 text and zeros, which its bytes
// cannot tell from UTF-16 without a mark followed by zeros.
Kodovani Utf16BezZnacky(std::string_view text, std::size_t nul) {
  if (nul > 1) return Kodovani::Ansi;
  const std::size_t delka = std::min(text.size(), kVzorekUtf16);
  // Counted by pairs, which the compiler makes vector code of (an index
  // modulo 2 kept it byte by byte, five times slower).
  std::size_t nuly[2] = {};  // at even and at odd offsets
  std::size_t i = 0;
  for (; i + 1 < delka; i += 2) {
    nuly[0] += text[i] == '\0';
    nuly[1] += text[i + 1] == '\0';
  }
  if (i < delka) nuly[0] += text[i] == '\0';
  const std::size_t bajtu[2] = {(delka + 1) / 2, delka / 2};
  const auto utf16 = [&](std::size_t vyssi) {  // the parity of the high bytes
    return nuly[vyssi] >= 4 && 2 * nuly[vyssi] >= bajtu[vyssi] && 16 * nuly[1 - vyssi] <= nuly[vyssi];
  };
  if (utf16(1) && (nul == 0 || text.size() % 2 == 1)) return Kodovani::Utf16LE;
  if (utf16(0) && nul == 0) return Kodovani::Utf16BE;
  return Kodovani::Ansi;
}

// "1 bajt", "3 bajty", "4096 bajtů".
std::string PocetBajtu(std::size_t pocet) { return Pocet(pocet, "bajt", "bajty", "bajtů"); }

// DekodujRadky without the care for memory.
TStringList Dekoduj(std::string_view bajty, std::string* znacka) {
  Kodovani kodovani = Kodovani::Ansi;
  bool sZnackou = true;
  if (bajty.substr(0, 3) == "\xEF\xBB\xBF") {
    kodovani = Kodovani::Utf8;
    bajty.remove_prefix(3);
  } else if (bajty.substr(0, 2) == "\xFF\xFE") {
    kodovani = Kodovani::Utf16LE;
    bajty.remove_prefix(2);
  } else if (bajty.substr(0, 2) == "\xFE\xFF") {
    kodovani = Kodovani::Utf16BE;
    bajty.remove_prefix(2);
  } else {
    sZnackou = false;
  }
  if (znacka) *znacka = sZnackou ? Nazev(kodovani) : "";
  const bool utf16 = kodovani == Kodovani::Utf16LE || kodovani == Kodovani::Utf16BE;

  // A save in place that is killed while it grows the file leaves the old
  // text followed by zero bytes. The text is read without them, so that a
  // bad line before them is still the error; they are refused after it. In
  // UTF-16 they begin at a whole unit (a zero byte before it belongs to a
  // character), and an odd zero byte at the end is one of them.
  std::size_t delkaTextu = bajty.size();
  while (delkaTextu > 0 && bajty[delkaTextu - 1] == '\0') --delkaTextu;
  if (utf16 && delkaTextu % 2 != 0 && delkaTextu < bajty.size()) ++delkaTextu;
  const std::size_t nul = bajty.size() - delkaTextu;
  bajty = bajty.substr(0, delkaTextu);

  if (!sZnackou) {
    // Read as Windows-1250 it would be text with a zero byte between its
    // characters, refused later under a false reason (an interrupted save,
    // a number "3<U+0000>9"): the message says what the file is and how to
    // make it readable.
    if (const Kodovani utf16Bez = Utf16BezZnacky(bajty, nul); utf16Bez != Kodovani::Ansi) {
      throw ChybaSouboru(std::string("soubor je nejspíš text v kódování ") + Nazev(utf16Bez) +
                         " bez značky kódování (BOM); uložte ho se značkou, nebo v kódování " + kAnsiNazev + " či " +
                         Nazev(Kodovani::Utf8));
    }
  }

  const auto* text = reinterpret_cast<const unsigned char*>(bajty.data());
  const std::vector<std::size_t> hranice = HraniceKusu(bajty, kodovani);
  const std::size_t kusu = hranice.size() - 1;

  if (!sZnackou) {
    // Czech Windows-1250 text practically never forms valid UTF-8: its small
    // accented letters are lead bytes followed by ASCII letters.
    std::vector<RozborUtf8> rozbory(kusu);
    ProvedPoKusech(kusu, [&](std::size_t k) { rozbory[k] = RozeberUtf8(text + hranice[k], text + hranice[k + 1]); });
    const bool platny = std::all_of(rozbory.begin(), rozbory.end(), [](const RozborUtf8& r) { return r.platny; });
    const bool viceBajtovy =
        std::any_of(rozbory.begin(), rozbory.end(), [](const RozborUtf8& r) { return r.viceBajtovy; });
    if (platny && viceBajtovy) kodovani = Kodovani::Utf8;
  }

  // The lines of every chunk are counted first, so that the list is made
  // once, at its size, and each chunk fills its own part of it.
  std::vector<std::size_t> prvni(kusu + 1, 0);  // the first line of chunk k, then the line count
  ProvedPoKusech(kusu, [&](std::size_t k) {
    const unsigned char* z = text + hranice[k];
    const unsigned char* konec = text + hranice[k + 1];
    prvni[k + 1] = utf16 ? PocetRadku16(z, konec, kodovani == Kodovani::Utf16BE) : PocetRadku8(z, konec);
  });
  for (std::size_t k = 0; k < kusu; ++k) prvni[k + 1] += prvni[k];
  TStringList radky(prvni[kusu]);

  std::vector<KusRadku> kusy(kusu);
  ProvedPoKusech(kusu, [&](std::size_t k) {
    const unsigned char* z = text + hranice[k];
    const unsigned char* konec = text + hranice[k + 1];
    KusRadku& kus = kusy[k];
    kus.radky = radky.data() + prvni[k];
    switch (kodovani) {
      case Kodovani::Ansi: DekodujAnsi(z, konec, kus); break;
      case Kodovani::Utf8: DekodujUtf8(z, konec, kus); break;
      case Kodovani::Utf16LE: DekodujUtf16(z, konec, false, kus); break;
      case Kodovani::Utf16BE: DekodujUtf16(z, konec, true, kus); break;
    }
  });

  for (std::size_t k = 0; k < kusu; ++k) {
    if (kusy[k].chybny) {
      throw ChybaSouboru("řádek " + std::to_string(prvni[k] + kusy[k].radku + 1) +
                         " není platný text v kódování " + Nazev(kodovani) + " (" + kusy[k].bajty + ")");
    }
  }
  if (nul > 0) {
    // They begin a line of their own at the start of the file or after a line end.
    const char32_t posledni = delkaTextu == 0 ? U'\n'
                              : utf16         ? JednotkaUtf16(text + delkaTextu - 2, kodovani == Kodovani::Utf16BE)
                                              : text[delkaTextu - 1];
    const bool vlastniRadek = posledni == '\n' || posledni == '\r';
    throw ChybaSouboru("řádek " + std::to_string(radky.size() + vlastniRadek) +
                       (vlastniRadek ? " obsahuje jen nulové bajty (" : " končí nulovými bajty (") + PocetBajtu(nul) +
                       " 0x00 až do konce souboru), jaké zanechá přerušené ukládání");
  }
  return radky;
}

// ---------------------------------------------------------------------------
// Encoding

// The bytes of some lines of a file, or the error of the first of them that
// cannot be written.
struct KusBajtu {
  std::string bajty;
  bool chybny = false;
  std::string zprava;
  RozborUtf8 rozbor;  // of bajty read back as UTF-8
};

// The bytes of lines od .. po - 1 into kus, or the error of the first of them
// that cannot be written.
void ZakodujKus(const TStringList& radky, std::size_t od, std::size_t po, KusBajtu& kus) {
  // Each character becomes one byte, each line end two: the bytes never
  // outgrow the UTF-8 they came from plus the line ends.
  std::size_t nejvic = 0;
  for (std::size_t i = od; i < po; ++i) nejvic += radky[i].size() + 2;
  kus.bajty.resize(nejvic);
  char* c = kus.bajty.data();
  for (std::size_t i = od; i < po; ++i) {
    const std::string& radek = radky[i];
    const auto* p = reinterpret_cast<const unsigned char*>(radek.data());
    const unsigned char* konec = p + radek.size();
    while (p < konec) {
      if (konec - p >= 8 && BezKoncuAZnakuNadAscii(Slovo(p))) {
        std::memcpy(c, p, 8);
        c += 8;
        p += 8;
        continue;
      }
      const auto kde = [&] { return "řádek " + std::to_string(i + 1) + " (" + Citace(radek) + ")"; };
      if (*p == '\r' || *p == '\n') {
        // It would come back as two lines, and every later line one further down.
        kus.chybny = true;
        kus.zprava = kde() + " obsahuje znak konce řádku (" + KodZnaku(*p) + "), který by ho při čtení souboru rozdělil";
        return;
      }
      if (*p < 0x80) {
        *c++ = static_cast<char>(*p++);
        continue;
      }
      const std::size_t delka = DelkaZnakuUtf8(p, konec);
      if (delka == 0) {
        kus.chybny = true;
        kus.zprava = kde() + " není platný text UTF-8";
        return;
      }
      const char32_t kod = KodZnakuUtf8(p, delka);
      const unsigned char bajt = kod <= kNejvyssiZnak ? kKodovani[kod] : 0;
      if (bajt == 0) {
        kus.chybny = true;
        // A control character shows as nothing: only its code is named.
        kus.zprava = kde() +
                     (kod <= 0x9F ? " obsahuje řídicí znak " + KodZnaku(kod)
                                  : " obsahuje znak „" + std::string(reinterpret_cast<const char*>(p), delka) + "“ (" +
                                        KodZnaku(kod) + ")") +
                     ", který kódování " + kAnsiNazev + " neumí zapsat";
        return;
      }
      *c++ = static_cast<char>(bajt);
      p += delka;
    }
    *c++ = '\r';
    *c++ = '\n';
  }
  kus.bajty.resize(static_cast<std::size_t>(c - kus.bajty.data()));
  const auto* zacatek = reinterpret_cast<const unsigned char*>(kus.bajty.data());
  kus.rozbor = RozeberUtf8(zacatek, zacatek + kus.bajty.size());
}

// A file of Windows-1250 bytes that happen to be valid UTF-8 would be read
// back as UTF-8: names the line of its first accented letter and the letters
// whose bytes form the first UTF-8 character.
[[noreturn]] void OdmitniVypadajiciJakoUtf8(const TStringList& radky) {
  for (std::size_t i = 0; i < radky.size(); ++i) {
    const std::string& radek = radky[i];
    const auto prvni = std::find_if(radek.begin(), radek.end(), [](char c) { return (c & 0x80) != 0; });
    if (prvni == radek.end()) continue;
    // The byte of that letter leads a UTF-8 character of this many bytes,
    // each the byte of one letter.
    const auto* p = reinterpret_cast<const unsigned char*>(&*prvni);
    const unsigned char bajt = kKodovani[KodZnakuUtf8(p, DelkaZnakuUtf8(p, p + (radek.end() - prvni)))];
    const std::size_t pismen = bajt >= 0xF0 ? 4 : bajt >= 0xE0 ? 3 : 2;
    const auto od = static_cast<std::size_t>(prvni - radek.begin());
    throw ChybaSouboru("řádek " + std::to_string(i + 1) + " (" + Citace(radek) + ") obsahuje znaky " +
                       Citace(PrvnichZnaku(std::string_view(radek).substr(od), pismen)) +
                       ", které by se při čtení souboru vzaly za text UTF-8");
  }
  throw ChybaSouboru("text by se při čtení souboru vzal za text UTF-8");
}

// ZakodujRadky without the care for memory.
std::string Zakoduj(const TStringList& radky) {
  std::size_t velikost = 0;
  for (const std::string& radek : radky) velikost += radek.size() + 2;
  const std::size_t kusu = std::min(PocetKusu(velikost), std::max<std::size_t>(radky.size(), 1));
  std::vector<KusBajtu> kusy(kusu);
  ProvedPoKusech(kusu, [&](std::size_t k) {
    ZakodujKus(radky, radky.size() * k / kusu, radky.size() * (k + 1) / kusu, kusy[k]);
  });
  for (const KusBajtu& kus : kusy) {
    if (kus.chybny) throw ChybaSouboru(kus.zprava);
  }

  // A file is read as Windows-1250 only when it does not begin with a
  // byte-order mark and is not UTF-8 throughout: text whose bytes would make
  // either would come back as other text, so it is refused like a character
  // the code page lacks.
  const bool platny = std::all_of(kusy.begin(), kusy.end(), [](const KusBajtu& k) { return k.rozbor.platny; });
  const bool viceBajtovy = std::any_of(kusy.begin(), kusy.end(), [](const KusBajtu& k) { return k.rozbor.viceBajtovy; });

  std::string bajty;
  if (kusu == 1) {
    bajty = std::move(kusy[0].bajty);
  } else {
    std::size_t celkem = 0;
    for (const KusBajtu& kus : kusy) celkem += kus.bajty.size();
    bajty.reserve(celkem);
    for (KusBajtu& kus : kusy) {
      bajty += kus.bajty;
      std::string().swap(kus.bajty);
    }
  }

  for (const auto& [znacka, kodovani] : {std::pair<std::string_view, const char*>{"\xEF\xBB\xBF", "UTF-8"},
                                         {"\xFF\xFE", "UTF-16LE"},
                                         {"\xFE\xFF", "UTF-16BE"}}) {
    if (std::string_view(bajty).substr(0, znacka.size()) != znacka) continue;
    const std::string& radek = radky[0];
    throw ChybaSouboru("řádek 1 (" + Citace(radek) + ") začíná znaky „" + PrvnichZnaku(radek, znacka.size()) +
                       "“, které by se při čtení souboru vzaly za značku kódování " + kodovani);
  }
  if (platny && viceBajtovy) OdmitniVypadajiciJakoUtf8(radky);
  // Zero bytes come only from U+0000, which a file read as Windows-1250 may
  // hold; so many of them at one parity would make the file unreadable.
  if (const Kodovani utf16 = Utf16BezZnacky(bajty, 0); utf16 != Kodovani::Ansi) {
    const auto radek = std::find_if(radky.begin(), radky.end(),
                                    [](const std::string& r) { return r.find('\0') != std::string::npos; });
    throw ChybaSouboru("text obsahuje tolik řídicích znaků U+0000 (první na řádku " +
                       std::to_string(radek - radky.begin() + 1) + ", " + Citace(*radek) +
                       "), že by se při čtení souboru vzal za text " + Nazev(utf16));
  }
  return bajty;
}

}  // namespace

TStringList DekodujRadky(std::string_view bajty, std::string* znacka) {
  return SPameti([&] { return Dekoduj(bajty, znacka); });
}

std::string ZakodujRadky(const TStringList& radky) {
  return SPameti([&] { return Zakoduj(radky); });
}
