// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Finding a program's window on an Xvfb and whether it shows painted pixels: shared by
// first_paint and close_time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

inline std::vector<Window> Windows(Display* X, Window Root) {
  Window RootReturn, Parent, *Children = nullptr;
  unsigned Count = 0;
  std::vector<Window> List;
  if (XQueryTree(X, Root, &RootReturn, &Parent, &Children, &Count)) {
    List.assign(Children, Children + Count);
    XFree(Children);
  }
  return List;
}

// A mapped top-level window other than those that existed before the start; 0 for none.
inline Window NewWindow(Display* X, Window Root, const std::vector<Window>& Before) {
  for (Window W : Windows(X, Root)) {
    XWindowAttributes Attributes;
    if (std::find(Before.begin(), Before.end(), W) == Before.end() &&
        XGetWindowAttributes(X, W, &Attributes) && Attributes.map_state == IsViewable &&
        Attributes.width > 100)
      return W;
  }
  return 0;
}

// Painted once a pixel near the top right corner, which no window here paints black, is
// no longer the black of the root beneath it.
inline bool Painted(Display* X, Window W) {
  XWindowAttributes Attributes;
  if (!XGetWindowAttributes(X, W, &Attributes))
    return false;
  XImage* Image = XGetImage(X, W, Attributes.width - 3, 3, 1, 1, AllPlanes, ZPixmap);
  if (!Image)
    return false;
  const unsigned long Pixel = XGetPixel(Image, 0, 0);
  XDestroyImage(Image);
  return (Pixel & 0xFFFFFF) != 0;
}

// A program started by StartAndWaitForPaint: its process, and its window once that
// showed painted pixels (0 when it did not within 20 s).
struct TStartedProgram {
  pid_t Child = -1;
  Window Shown = 0;
  std::chrono::steady_clock::time_point Start;
  double SecondsToPaint = -1;
};

// Starts Argv[0] with its arguments and waits for its first painted window.
inline TStartedProgram StartAndWaitForPaint(Display* X, char** Argv) {
  using TClock = std::chrono::steady_clock;
  const Window Root = DefaultRootWindow(X);
  const std::vector<Window> Before = Windows(X, Root);
  TStartedProgram Started;
  Started.Start = TClock::now();
  Started.Child = fork();
  if (Started.Child == 0) {
    execvp(Argv[0], Argv);
    _exit(127);
  }
  while (TClock::now() - Started.Start < std::chrono::seconds(20)) {
    if (Window W = NewWindow(X, Root, Before); W && Painted(X, W)) {
      Started.Shown = W;
      Started.SecondsToPaint = std::chrono::duration<double>(TClock::now() - Started.Start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return Started;
}
