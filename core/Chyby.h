// Errors of the program. Each carries the exact text that the user is shown;
// the user interface catches them by kind.
#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// Root of every error the program raises itself.
class Chyba : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that is not a number: "'<text>' is not a valid floating point value".
class ChybaKonverze : public Chyba {
 public:
  explicit ChybaKonverze(const std::string& text);
};

// A line list ended before the index asked for: "List index out of bounds (<index>)".
class ChybaIndexu : public Chyba {
 public:
  explicit ChybaIndexu(long long index);
};

// A count or index outside its range: "Range check error".
class ChybaRozsahu : public Chyba {
 public:
  ChybaRozsahu();
};

// Floating-point faults of a computation. The routines that can meet them
// raise these instead of letting a NaN or an infinity reach a result.
class ChybaAritmetiky : public Chyba {
 public:
  using Chyba::Chyba;
};

// "Invalid floating point operation"
class NeplatnaOperace : public ChybaAritmetiky {
 public:
  NeplatnaOperace();
};

// "Floating point division by zero"
class DeleniNulou : public ChybaAritmetiky {
 public:
  DeleniNulou();
};

// "Floating point overflow"
class Preteceni : public ChybaAritmetiky {
 public:
  Preteceni();
};

// A file that cannot be read or written; the text says which and why.
class ChybaSouboru : public Chyba {
 public:
  using Chyba::Chyba;
};

// A file whose text did not fit in memory while it was read or written. The
// text names the file; ChybiPamet takes it for a failed allocation, so that
// the windows keep what was loaded and saved before, as for any other.
class ChybaPametiSouboru : public ChybaSouboru {
 public:
  using ChybaSouboru::ChybaSouboru;
};

// Where in a text file a reader stopped: the file's line (1-based, as an
// editor counts) and, in Czech, what is wrong there.
class MistoVSouboru {
 public:
  MistoVSouboru(std::size_t radek, std::string popis) : radek_(radek), popis_(std::move(popis)) {}
  virtual ~MistoVSouboru() = default;
  std::size_t Radek() const { return radek_; }
  // A sentence that names the line, e.g. "Řádek 12: chybí třetí souřadnice."
  const std::string& Popis() const { return popis_; }

 private:
  std::size_t radek_;
  std::string popis_;
};

// An error of kind E (ChybaIndexu, ChybaKonverze) met on a line of a file:
// caught as E it is that error, its text unchanged; caught as MistoVSouboru
// it says where.
template <class E>
class ChybaNaRadku : public E, public MistoVSouboru {
 public:
  ChybaNaRadku(const E& chyba, std::size_t radek, std::string popis)
      : E(chyba), MistoVSouboru(radek, std::move(popis)) {}
};

// A user's text (a field, a line, a file name) as a message quotes it: every
// control character (U+0000 to U+001F, U+007F to U+009F) and the line and
// paragraph separators (U+2028, U+2029) become their codes in angle
// brackets, "<U+0081>", for as themselves they show as nothing or break the
// message's line; all else stays, bytes that are no UTF-8 included.
std::string ViditelneRidici(std::string_view text);

// A user's text in Czech quotation marks, as messages quote it: „text“,
// shown by ViditelneRidici.
std::string Citace(std::string_view text);

// Where in a point list a conversion stopped: the point's index (from 0; for
// a loaded list the file's line is one more) and its number.
class MistoVSeznamu {
 public:
  MistoVSeznamu(std::size_t index, std::string cislo) : index_(index), cislo_(std::move(cislo)) {}
  virtual ~MistoVSeznamu() = default;
  std::size_t Index() const { return index_; }
  const std::string& Cislo() const { return cislo_; }

 private:
  std::size_t index_;
  std::string cislo_;
};

// An error of kind E (NeplatnaOperace, Preteceni, ...) that stopped a
// conversion on one point: caught as E it is that error, its text unchanged;
// caught as MistoVSeznamu it says which point.
template <class E>
class ChybaNaBode : public E, public MistoVSeznamu {
 public:
  ChybaNaBode(const E& chyba, std::size_t index, std::string cislo)
      : E(chyba), MistoVSeznamu(index, std::move(cislo)) {}
};

// The Czech sentence that names the point a conversion stopped on: its place
// in the list (from 1, the file's line) and its number.
std::string PopisBodu(const MistoVSeznamu& misto);

// True for a failed allocation: std::bad_alloc, a length error of a list too
// long to be held (which fails before it asks for the memory), or a file that
// did not fit in memory (ChybaPametiSouboru).
bool ChybiPamet(const std::exception& chyba);

// The Czech text that tells the user what went wrong: where in the file for
// an error that knows it, "not enough memory" for a failed allocation, the
// error's own text otherwise; for an error that stopped a conversion on a
// point, the error's own text with PopisBodu under it.
std::string TextChyby(const std::exception& chyba);

// Throws the error of the first of the invalid-operation, division-by-zero
// and overflow flags (in that order) that is raised; otherwise nothing.
void ZkontrolujPriznakyFPU();

// Watches the floating-point status flags over a computation: the constructor
// clears the invalid-operation, division-by-zero and overflow flags, and
// zkontroluj() throws the error of the first of them (in that order) that has
// been raised since. Inexact and underflow results are not errors.
class HlidacFPU {
 public:
  HlidacFPU();
  void zkontroluj() const { ZkontrolujPriznakyFPU(); }
  // True when none of the three flags has been raised since; throws nothing.
  bool bezChyby() const;
};

// The compiler treats arithmetic as free of side effects and could move it
// past a flag test or ahead of the flags being cleared. Bariera pins values to
// memory behind a compiler barrier: inputs after the clearing, so nothing is
// computed before it; results before the test, so all is computed by then.
template <typename T>
inline void Pripni(T& hodnota) {
  asm volatile("" : "+m"(hodnota) : : "memory");
}

template <typename... T>
inline void Bariera(T&... hodnoty) {
  (Pripni(hodnoty), ...);
}

// A fence selection of identical points that could never be completed: the
// initial fence size is not a positive number, or no fence around the position
// can hold four catalogue points. The text says which.
class ChybaOhrady : public Chyba {
 public:
  using Chyba::Chyba;
};
