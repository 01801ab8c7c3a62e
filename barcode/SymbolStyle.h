// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/BarcodeQR.h"
#include "barcode/ListEntry.h"
#include "barcode/PictureFile.h"
#include "translation/ResourceStrings.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How a symbol may look beyond two colours: a logo, shaped modules and finder patterns, a
// caption and a frame. The timing patterns and the quiet zone stay square whatever the
// shapes, as readers expect them.
// Made in files by job: the style and its problems here (SymbolStyle.cpp, the sentences in
// StyleTexts.def), the logo pad in QrGeometry, logos in LogoFile, the scene in StyledScene,
// its pictures in StampPainter.

enum class TModuleShape { Square, Dots, Rounded };
enum class TFinderShape { Square, Rounded, Circle };
constexpr int ModuleShapeCount = 3, FinderShapeCount = 3;

constexpr double DefaultLogoShare = 0.20;
constexpr double MinLogoShare = 0.05, MaxLogoShare = 0.40;
constexpr double DefaultCaptionPoints = 10;
constexpr double MinCaptionPoints = 4, MaxCaptionPoints = 72;

struct TSymbolStyle {
  QString LogoFile; // a PNG, JPEG or SVG file; empty: no logo
  // The logo's width over the symbol's (quiet zone not counted). Chosen: refused when the
  // symbol cannot carry it; else the largest share that keeps the symbol readable, up to it.
  double LogoShare = DefaultLogoShare;
  bool LogoShareChosen = false;
  TModuleShape Modules = TModuleShape::Square;
  TFinderShape Finders = TFinderShape::Square;
  QString Caption; // under the symbol, up to three lines (CaptionLayout.h); empty: none
  double CaptionPoints = DefaultCaptionPoints; // the caption's and the frame text's size
  QString FrameText;                           // a rounded frame with this text in it; empty: none
  bool TransparentLight = false;               // light parts not painted (PNG and SVG only)

  bool HasLogo() const { return !LogoFile.isEmpty(); }
  // Nothing above is chosen: the picture is the two-colour symbol of before.
  bool Plain() const;
};

// The shapes as the user chooses them: stable lower-case names ("dots", "circle") for
// settings and the command line, and the window's captions (ShapeTexts.cpp); the captions
// that both lists share once for the translators' template.
const std::vector<TListEntry<TModuleShape>>& ModuleShapes();
const std::vector<TListEntry<TFinderShape>>& FinderShapes();
const std::vector<const TResourceString*>& AllShapeTexts();
// The names from those tables, and back (any case); nothing for an unknown name.
const char* ModuleShapeName(TModuleShape Shape);
const char* FinderShapeName(TFinderShape Shape);
std::optional<TModuleShape> ModuleShapeFor(const QString& Name);
std::optional<TFinderShape> FinderShapeFor(const QString& Name);

// The level to encode at: H when a logo is chosen and the level is automatic, else Chosen.
TBarcodeQR_ECCLevel StyledLevel(TBarcodeQR_ECCLevel Chosen, const TSymbolStyle& Style);

// The error-correction level that Modules (one pixel per module) was encoded at, read from
// its format information; Auto when that cannot be read.
TBarcodeQR_ECCLevel SymbolLevel(const QImage& Modules);

// The largest logo share that keeps the modules under the logo's pad within half of what
// Modules' level corrects and clear of the finder, timing and format patterns, in whole
// per cent; 0 when no logo fits.
double LargestLogoShare(const QImage& Modules);
// The share that Style's logo takes on Modules: LogoShare (within its bounds) when chosen or
// when it fits, else the largest share that fits (LogoShare when none does).
double LogoShareFor(const QImage& Modules, const TSymbolStyle& Style);

// The styles' own sentences ("%1"... filled from a problem), for the translators'
// template. The window and the command line say them in the user's language.
const std::vector<const TResourceString*>& AllStyleTexts();

// Why a style cannot be drawn: one sentence and what fills it (the file, the system's
// reason, the level, the largest logo in per cent). False when it can be drawn.
struct TStyleProblem {
  const TResourceString* Sentence = nullptr;
  QStringList Arguments;
  explicit operator bool() const { return Sentence != nullptr; }
  // The sentence as Translate gives it, filled in.
  QString Said(const std::function<QString(const TResourceString&)>& Translate) const;
  // The same in English, for files and exceptions.
  QString English() const;
};

// Why Style cannot be drawn for Modules in a picture of Format: the logo file unreadable,
// a chosen logo size too large (with the largest share that fits), no room for any logo,
// transparency in a format other than PNG or SVG. Loads the logo (once per file, see LoadLogo).
TStyleProblem StyleProblem(const QImage& Modules, const TSymbolStyle& Style,
                           const TPictureFormat& Format);

// A logo file's contents, read once and shared between threads: a raster picture, or an
// SVG picture as filled paths in its own units (what every format draws it from).
struct TLogo {
  struct TShape {
    QPainterPath Path;
    QRgb Colour; // with alpha
  };
  QImage Raster;              // for PNG and JPEG files, at their own resolution
  std::vector<TShape> Shapes; // for SVG files
  QSizeF Size;                // the picture's natural size
  QByteArray RasterPng;       // Raster as PNG, for embedding
};
// The logo in File, from a cache keyed by the file's path, size and time; null with the
// reason in Problem when it cannot be read. An SVG file needs a QGuiApplication.
std::shared_ptr<const TLogo> LoadLogo(const QString& File, TStyleProblem* Problem = nullptr);

// The rows of picture that the style adds, in modules: a frame's ring on the left, right
// and top (1 each) and its text band at the bottom, and the caption's band below it all.
struct TStyleBands {
  int Side = 0, Top = 0, FrameBand = 0, CaptionBand = 0;
  int Across() const { return 2 * Side; }
  int Down() const { return Top + FrameBand + CaptionBand; }
};
// ModuleMm: a module's printed size, which turns the caption's points into modules; Across:
// the picture's width in modules, which the caption's lines are laid out in (0: one line).
TStyleBands StyleBands(const TSymbolStyle& Style, double ModuleMm, int Across = 0);

// Why Style's caption cannot be drawn in a picture Across modules wide of ModuleMm modules:
// it does not fit at the least size on three lines (with the width in mm it needs).
TStyleProblem CaptionProblem(const TSymbolStyle& Style, int Across, double ModuleMm);

// The styled picture as layers in module units (y down), painted in order; the logo last.
struct TStyledScene {
  // A module or a finder pattern of the symbol, its top left at whole module units (X, Y).
  struct TMark {
    enum TKind : quint8 { Module, Dot, Finder };
    int X, Y;
    TKind Kind;
    // A module's corners rounded to half a module (bits: 1 top left, 2 top right, 4 bottom
    // right, 8 bottom left); a finder's TFinderShape.
    quint8 Variant;
  };
  struct TLayer {
    QPainterPath Path; // its fill rule is the one to fill with
    QRgb Colour;
    // The same shape, one mark at a time, for pictures: Qt's rasteriser takes far longer
    // for one path with a subpath per module than for small stamps of each shape.
    std::vector<TMark> Marks;
  };
  double Width = 0, Height = 0;
  std::vector<TLayer> Layers;
  std::shared_ptr<const TLogo> Logo;
  QRectF LogoRect; // where the logo goes, its aspect kept
  // The logo's shapes (in its own units) placed into LogoRect; only with a Logo.
  QTransform LogoPlace() const;
  // The caption as written and where its lines are, for documents that carry text.
  QString Caption;
  QRectF CaptionRect;
};
// What a scene is for: a file keeps every layer's path; a picture (PaintScene) has its
// marks' layer without one, which it does not paint from.
enum class TSceneUse { File, Picture };
// Modules with QuietZone light modules around it, styled; Light is left out when the style
// makes it transparent. Needs a QGuiApplication for a caption or frame text (fonts).
TStyledScene StyledScene(const QImage& Modules, int QuietZone, const TSymbolStyle& Style, QRgb Dark,
                         QRgb Light, double ModuleMm, TSceneUse Use = TSceneUse::File);

// The scene painted onto Picture (RGB32 or premultiplied ARGB32) at Scale pixels per
// module, its top-left corner at the picture's, antialiased.
void PaintScene(QImage& Picture, const TStyledScene& Scene, double Scale);

// The scene's file bytes: SVG (viewBox in module units, Width and Height as given, e.g.
// "50mm"), PDF and EPS (Points wide and PointsHigh high). Every number is written with a
// point whatever the locale.
QByteArray SceneSvg(const TStyledScene& Scene, const QByteArray& Width, const QByteArray& Height);
QByteArray ScenePdf(const TStyledScene& Scene, double Points, double PointsHigh);
// ScenePdf's page content alone, for a page of several scenes: the scene Points wide and
// PointsHigh high with its bottom-left corner at the origin, inside "q ... Q"; a raster
// logo is drawn as the image XObject named LogoName, which the page's resources must hold.
QByteArray ScenePdfContent(const TStyledScene& Scene, double Points, double PointsHigh,
                           const QByteArray& LogoName);
// A raster logo as a PDF image XObject (dictionary and stream) over Background, which PDF
// shows under its transparent parts; empty for an SVG logo, which is drawn as paths.
QByteArray PdfLogoImage(const TLogo& Logo, QRgb Background);
QByteArray SceneEps(const TStyledScene& Scene, double Points, double PointsHigh);
