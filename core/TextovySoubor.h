// Text files as whole lists of lines, read and saved so that a failure never
// costs the user a file: what the bytes mean is core/KodovaniTextu's, what
// reaches the disk and when is decided here.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/Definice.h"
#include "core/KodovaniTextu.h"

// Reads a whole text file into lines (see DekodujRadky). Only a regular file
// (or a symbolic link to one) is read: a folder, a pipe or a device is refused
// before anything is read from it. Throws ChybaSouboru with a Czech message
// naming the file when it is missing, cannot be opened or read (saying why),
// is not text in its encoding or ends with zero bytes (naming the line) or
// does not fit in memory (ChybaPametiSouboru). znacka, when given, gets the
// encoding its byte-order mark names, empty for none (see DekodujRadky).
TStringList NactiTextovySoubor(const std::filesystem::path& soubor, std::string* znacka = nullptr);

// Writes the lines as a text file (see ZakodujRadky). The whole text is
// encoded before anything is written, so a refused line writes nothing at
// all. The path is looked up once, part by part, each part opened without
// following it, and the save then works in the folder it holds open, so a
// folder swapped for a link meanwhile is not followed. A symbolic link met on
// the way, as the file or as a folder, is followed (the file it names is
// created when it does not exist yet; the link stays), except one in a
// folder that every user may write and that has the sticky bit (/tmp) that
// belongs neither to the user saving nor to the folder's owner: that save is
// refused, naming the link, with nothing written or made.
//
// The text normally goes to a short-named temporary file beside the target,
// made for its owner alone, which loses any access list it inherited from
// the folder (the old file had none) and, once its text is written and
// flushed, gets the old file's owner, group, mode and extended attributes,
// and replaces it. Where that would lose what others see of the old file
// (see ZpusobUlozeni), an attribute cannot be given to the new file or taken
// from it, or no temporary file can be made for want of inodes, the file is
// overwritten in place instead: it first takes every block the text needs,
// growing by zeros only (never by text), flushed to the disk; when that
// fails the blocks are given back and the file is cut back to its old size.
// Then the old bytes past a shorter text become zeros, the text is written
// forward from the file's start over a file that stays longer than the text
// until it is whole and ends with zero bytes (at least two past a text no
// longer than the old file), the file is cut to the text, and the set-id
// bits and capabilities that the writing cleared are given back. So a save
// in place that is stopped at any moment leaves the old text, the new one or
// a file that ends with zero bytes, which a load refuses.
//
// An existing file is written or replaced only where it is the file that the
// save's checks looked at, not a link or another file put under the name
// since. It is locked (flock, through a descriptor opened to read where the
// file may be read, so a file server's read lease does not refuse it) until
// the text is in place and flushed, a replacing save's temporary file too; a
// save that waited for another's lock (five seconds at most) and finds the
// name given to a new file starts again on it, and so does a save of a new
// name that another save took first, but only on a regular file of one link
// of the user saving or of the owner of the file the save began on: another
// user's file there is refused, nothing written into it. A new name is taken
// only while it is free (RENAME_NOREPLACE, or where the file system lacks it
// a second name of the temporary file, which a save killed before removing
// it leaves, and the next save of the file removes; a file system with
// neither refuses a new file). Where no lock can be had, a replacing save goes on and a save in
// place is refused. So of saves of one file at once, the file holds the whole
// text of the one that put its text in place last (its rename, or its last
// write under the lock). After a rename, and after the last write in place,
// the name is checked to lead to the file written. Throws ChybaSouboru naming
// the file and saying what went wrong and what became of the file: an old
// file unchanged (only when it is, byte for byte), a file that another save
// put at the name unchanged, an old text followed by zero bytes it could not
// be cut back from, no file created, a whole new text followed by zero bytes
// it could not be cut back to or without the bits it lost, a whole text in a
// file that has left the name or in no file at all, or (when writing in
// place fails) a file possibly written in part. Only a regular file is ever
// replaced. A temporary file is removed whatever fails or is thrown (short of
// the program being killed); one that cannot be removed is named in the
// message, and the save is not then made in place. A call that a signal
// interrupts is made again.
void UlozTextovySoubor(const std::filesystem::path& soubor, const TStringList& radky);

// How a save puts its text into the file.
enum class TZpusobUlozeni {
  Nahrazenim,  // a temporary file beside the target, renamed over it when complete
  NaMiste,     // the target itself overwritten from its start
};

// What the choice of the way depends on, of the target file (the end of any
// chain of symbolic links) and of its folder.
struct TStavCile {
  bool existuje = false;             // the target file exists
  unsigned long odkazu = 1;          // its hard links
  bool vlastnikPredatelny = true;    // a new file can be given its owner and group
  bool slozkaZapisovatelna = true;   // we may create and rename files in its folder
  bool seznamPristupu = false;       // it carries an access control list
};

// The way to save over a target in the given state. Replacement keeps the old
// file whole until the very end, so it is taken whenever the new file can be
// everything the old one was to others: always for a new file; for an existing
// one only when it has one link, no access list, an owner and group we can
// give a new file, and a folder we may write.
TZpusobUlozeni ZpusobUlozeni(const TStavCile& stav);

// For tests only: the system calls through which files are opened,
// examined, written, flushed, renamed and removed, space reserved, extended
// attributes read, given or removed, symbolic links read, holes searched for,
// files locked and new names linked, so that a test can make one fail, race, be interrupted
// or stop the process at a chosen moment. A save looks its path up once,
// link by link, and then works relative to the folder it holds open, so the
// calls that take a name take it relative to a folder. They are the C
// library's own unless a test has put others in for its own duration; the
// program never does.
struct TVolaniSouboru {
  ssize_t (*pwrite)(int fd, const void* bajty, std::size_t kolik, off_t kam);
  int (*ftruncate)(int fd, off_t delka);
  int (*fsync)(int fd);
  int (*fallocate)(int fd, int rezim, off_t od, off_t delka);
  ssize_t (*flistxattr)(int fd, char* seznam, std::size_t kolik);
  ssize_t (*fgetxattr)(int fd, const char* nazev, void* hodnota, std::size_t kolik);
  int (*fsetxattr)(int fd, const char* nazev, const void* hodnota, std::size_t kolik, int priznaky);
  int (*fremovexattr)(int fd, const char* nazev);
  int (*openat)(int slozka, const char* soubor, int priznaky, mode_t prava);
  int (*close)(int fd);
  int (*fstatat)(int slozka, const char* soubor, struct stat* st, int priznaky);
  int (*fstat)(int fd, struct stat* st);
  int (*faccessat)(int slozka, const char* soubor, int rezim, int priznaky);
  int (*fchmod)(int fd, mode_t rezim);
  int (*fchown)(int fd, uid_t vlastnik, gid_t skupina);
  int (*renameat2)(int zeSlozky, const char* z, int doSlozky, const char* na, unsigned priznaky);
  int (*unlinkat)(int slozka, const char* soubor, int priznaky);
  ssize_t (*readlinkat)(int slozka, const char* odkaz, char* cil, std::size_t kolik);
  off_t (*lseek)(int fd, off_t kam, int odkud);
  int (*flock)(int fd, int operace);
  int (*linkat)(int zeSlozky, const char* z, int doSlozky, const char* na, int priznaky);
};
extern TVolaniSouboru volaniSouboru;
