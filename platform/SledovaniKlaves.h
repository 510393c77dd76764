// The key tracking: which presses of Enter, Esc and the function keys act,
// as the X server reports every press and release, so that a held key acts
// once and a quick second press always acts. The application installs it;
// tests give it a keyboard of their own through the display's seam below.
#pragma once

#include <array>
#include <functional>
#include <optional>

// Makes a key held down act once, in whatever window, and every press of a
// released key act. A held key repeats its press; Qt marks the repeats
// (isAutoRepeat), but not always: under X11 a repeat whose press has not
// arrived when its release is read comes as a release and a press of its
// own; and once a key repeated, Qt marks its every press until it reads a
// release of the key, which never comes for one released in another
// program's window. So the application follows each key as the X server
// reports it, every press and release read from the display before Qt
// routes it (Qt drops those meant for a window that a modal one blocks,
// where the release of a key that opened the modal window often goes). A
// press of Enter, the keypad's Enter, Esc or a function key reaches the
// windows only for a key that was released since its last press, and not at
// the time of that release (within 10 ms: the two halves of one repeat);
// any other is swallowed. Qt's event of a press takes its own report, the
// oldest of that time not yet taken, so of two presses at one time the
// first acts. A window a key opened, a message box or a file dialog
// included, thus ignores that key until it is released, and a quick second
// press always acts. A key down whose last press lies more than a second
// back was released unseen, in another program's window; when any window of
// the program gets the focus, also one the key opened, the display tells
// which keys are down, and every other key is taken as released. A press
// that acts reaches the windows unmarked, whatever Qt's mark. A press the
// display did not report (another window system), or one that another
// program sent (which carries no time of the server), is swallowed only
// when Qt marks it as a repeat, and tells nothing of the key's own presses.
// A press that acts, typed ahead of a modal window that opened since the
// display gave it to a window the modal one now blocks, goes to the modal
// window's focused control in place of being dropped (its release
// likewise); should Qt deliver it after all, late, that event is swallowed.
// Other keys pass as they come, so held keys repeat in text fields and
// lists. Installs the tracking on first use and puts it before the
// application's other event filters, the windows' key preview among them;
// needs a QApplication.
void SledujKlavesy();

// Which keys are down, a bit for each X key code (the X server's keymap).
using KlavesyDole = std::array<unsigned char, 32>;
// How the key tracking learns which keys are down when a window of the
// program gets the focus; nothing where no X11 display tells.
using ZjisteniKlaves = std::function<std::optional<KlavesyDole>()>;
// Sets how, by default asking the X server (tests give a keyboard of their
// own); returns the way it had.
ZjisteniKlaves NastavZjisteniKlaves(ZjisteniKlaves zjisteni);

// How the key tracking learns which key an X key code is, for a press that
// Qt has not delivered yet (Qt's key, 0 for a key that runs no action);
// nothing (0) where no X11 display tells.
using KlicKodu = std::function<int(unsigned char kod)>;
// Sets how, by default asking the X server's keyboard map (tests give a map
// of their own); returns the way it had.
KlicKodu NastavKlicKodu(KlicKodu klic);
