// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPointF>

#include <optional>
#include <string>
#include <vector>

// The payload bytes of the one QR symbol in Image, read by a real decoder. Pure pictures
// (the symbol alone, no quiet zone) need Pure; a grabbed window has its own margin.
std::optional<std::string> DecodeQR(const QImage& Image, bool Pure);

// The symbol's modules as a matrix of '#' (dark) and '.' rows, read from a picture at
// one pixel per module.
std::string ModuleRows(const QImage& Picture);

// Every QR symbol in Image, read by a real decoder: its payload and the centre of its
// corners, in pixels.
struct TFoundQR {
  std::string Payload;
  QPointF Centre;
};
std::vector<TFoundQR> FindQRs(const QImage& Image);
