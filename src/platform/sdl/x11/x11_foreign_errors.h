#pragma once
// X errors that other clients cause. SDL's X11 driver answers messages that any client may send
// the window (drag and drop: the source window's type list, its status and finish replies;
// selection requests: the requestor's property) with requests about that client's windows. When
// the window is gone by then, or never existed, X reports an error for our request; SDL's error
// handler, like Xlib's own, would end the process for it.

// Only plain types here: X11's headers define macros (Expose, None, Status) that clash with our names.
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own tag for Display

namespace platform::sdl {

// True when the error names a resource (a window, a pixmap, a drawable, ...) that our connection
// did not make: another client's, or an id nobody ever had. Such an error says nothing about us.
bool isAboutAnotherClient(_XDisplay* display, int errorCode, unsigned long resourceId);
// True when `resourceId` is one our connection made (a window of ours, ...).
bool isOurResource(const _XDisplay* display, unsigned long resourceId);

} // namespace platform::sdl
