// Which window a window shown over another belongs to, and the keys going to
// the modal window in front: a click on a window that a modal window blocks
// brings the modal window forward with the focus, as on Windows, where a
// dialog belongs to the window it opened over.
#pragma once

class QWidget;
struct xcb_connection_t;

// The connection to the X server, null without an X11 display.
xcb_connection_t* SpojeniX();

// The window that a window about to be shown opens over: the modal window in
// front, else the active window, else the main window `hlavni`; never the
// window itself, nor one it owns in turn, nor a hidden one. Null when there
// is none.
QWidget* OknoNad(const QWidget& okno, QWidget* hlavni);

// Whether the modal window blocks the window, as Qt decides where its input
// goes: an application-modal window blocks every window but those under it
// (its dialogs and the windows it owns), a window-modal one the windows it
// is under. False without a modal window.
bool Blokuje(const QWidget* modalni, const QWidget* okno);

// Makes `okno` belong to `vlastnik` (null: to none) before it is shown: the
// desktop keeps it above its owner and gives it the keys when the owner is
// clicked while it blocks it. Nothing before the window was created.
void NastavVlastnika(QWidget& okno, QWidget* vlastnik);

// Tells the X11 window manager the owner again once the window is shown
// (WM_TRANSIENT_FOR): Qt writes it only for windows of the dialog types and
// clears it at every showing of the others. Nothing without an X11 display.
void OznamVlastnikaX(QWidget& okno);

// A window that a modal window blocks hands its activation on to the modal
// window: the modal window comes forward and gets the focus, so that the
// next key acts there instead of reaching no window. Installs this on first
// use; needs a QApplication.
void HlidejBlokovanaOkna();
