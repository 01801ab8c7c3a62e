// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program, waits until its window is painted and settled, then closes it as the
// window manager's close button does (WM_DELETE_WINDOW) or with Ctrl+Q, and reports on
// one line the seconds from the request until the window is unmapped and until the
// process has ended. Needs $DISPLAY (an Xvfb whose root is black).
// Usage: close_time close|ctrl-q PROGRAM [ARGS]
#include "XWindows.h"

#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

void SendClose(Display* X, Window W) {
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = W;
  Event.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
  Event.xclient.format = 32;
  Event.xclient.data.l[0] = long(XInternAtom(X, "WM_DELETE_WINDOW", False));
  Event.xclient.data.l[1] = CurrentTime;
  XSendEvent(X, W, False, NoEventMask, &Event);
}

void SendCtrl(Display* X, Window Root, Window W, KeySym Key) {
  // Without a window manager the focus must be put on the window first.
  XSetInputFocus(X, W, RevertToParent, CurrentTime);
  for (int Type : {KeyPress, KeyRelease}) {
    XEvent Event{};
    Event.xkey.type = Type;
    Event.xkey.display = X;
    Event.xkey.window = W;
    Event.xkey.root = Root;
    Event.xkey.time = CurrentTime;
    Event.xkey.x = Event.xkey.y = Event.xkey.x_root = Event.xkey.y_root = 1;
    Event.xkey.same_screen = True;
    Event.xkey.state = ControlMask;
    Event.xkey.keycode = XKeysymToKeycode(X, Key);
    XSendEvent(X, W, True, Type == KeyPress ? KeyPressMask : KeyReleaseMask, &Event);
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "ctrl-q") != 0))
    return 2;
  Display* X = XOpenDisplay(nullptr);
  if (!X)
    return 2;
  const Window Root = DefaultRootWindow(X);
  const TStartedProgram Started = StartAndWaitForPaint(X, argv + 2);
  const pid_t Child = Started.Child;
  const Window Shown = Started.Shown;
  if (!Shown) {
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
    return 1;
  }
  XSelectInput(X, Shown, StructureNotifyMask);
  std::this_thread::sleep_for(std::chrono::seconds(1)); // past start-up's idle work
  const auto Request = TClock::now();
  if (std::strcmp(argv[1], "close") == 0)
    SendClose(X, Shown);
  else
    SendCtrl(X, Root, Shown, XK_q);
  XFlush(X);
  double Unmapped = -1, Ended = -1;
  while ((Unmapped < 0 || Ended < 0) && TClock::now() - Request < std::chrono::seconds(10)) {
    const double Now = std::chrono::duration<double>(TClock::now() - Request).count();
    while (XPending(X)) {
      XEvent Event;
      XNextEvent(X, &Event);
      if (Unmapped < 0 && (Event.type == UnmapNotify || Event.type == DestroyNotify))
        Unmapped = Now;
    }
    if (Ended < 0 && waitpid(Child, nullptr, WNOHANG) == Child)
      Ended = Now;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (Ended < 0) {
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
  }
  XCloseDisplay(X);
  std::printf("%.4f %.4f\n", Unmapped, Ended);
  return Unmapped < 0 || Ended < 0 ? 1 : 0;
}
