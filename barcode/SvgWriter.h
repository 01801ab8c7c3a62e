// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/SymbolScene.h"

#include <QByteArray>
#include <QRgb>

class QImage;

// The one SVG writer, one unit per module.

// The symbol in Modules (one pixel per module, dark pixels black) as an SVG picture of
// one unit per module: a white square, viewBox 0 0 W W with W the width plus two quiet
// zones, and all dark modules as one path, drawn with crisp edges. Light fills the square
// and Dark the path; Width, when given, is the width and height attribute (e.g. "50mm"),
// else W.
QByteArray SymbolSvg(const QImage& Modules, int QuietZone = 0, QRgb Dark = 0xFF000000,
                     QRgb Light = 0xFFFFFFFF, const QByteArray& Width = {});

// Scene as SVG, Width wide and Height high (e.g. "50mm"): a plain scene as SymbolSvg draws
// it (square: Height is not read), a styled one as its layers' paths with the logo
// (SceneSvg, SymbolStyle.h).
QByteArray SvgDocument(const TSymbolScene& Scene, const QByteArray& Width,
                       const QByteArray& Height);
