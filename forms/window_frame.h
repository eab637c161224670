#pragma once

#include <QMargins>

#include <functional>

class QWidget;

namespace forms {

// What the window manager draws round a top-level window's client area (title bar and borders), read from
// the window manager itself where the platform lets it (X11's _NET_FRAME_EXTENTS), else as Qt knows it.
// Null before the window manager framed the window, and on platforms without frames.
QMargins windowFrame(const QWidget *window);

// Calls `changed` with the top-level widget whose frame the window manager has just drawn anew (X11 tells
// it by a change of the window's _NET_FRAME_EXTENTS); elsewhere it is never called. Qt sends no event of
// its own for it: a restore can move a window before its new frame is known.
void watchWindowFrames(std::function<void(QWidget *)> changed);

} // namespace forms
