// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QIODevice;

// Why a picture could not be made or written: the one failure of every picture writer.
// what() is the reason, after "Could not save "<name>": " when a file was named; Reason()
// is the reason alone (the system's or Qt's words), for a message that names the file in
// the user's language itself.
class TPictureError : public std::runtime_error {
public:
  explicit TPictureError(const QString& Reason);
  TPictureError(const QString& FileName, const QString& Reason);
  const QString& Reason() const { return FReason; }

private:
  QString FReason;
};

enum class TPictureKind { Raster, Svg, Pdf, Eps };

// A picture format that Pixmark writes: one row of the one format table.
struct TPictureFormat {
  const char* Name;        // as the export dialog lists it
  const char* Description; // as the save dialog lists it
  const char* Extensions;  // lower case, separated by spaces; the save dialog's preset first
  const char* Extension;   // the export dialog's preset
  const char* QtFormat;    // Qt's image writer for a raster; our own writer's name otherwise
  TPictureKind Kind;
  // Where the format is offered: its place in the save dialog's list and in the export
  // dialog's, -1 where it is not offered.
  int SavePlace, ExportPlace;
};

// The formats that the save dialog offers, in its order: BMP, XPM, PNG, PNM, JPEG, TIFF,
// SVG.
const std::vector<TPictureFormat>& SaveFormats();

// The formats that the export dialog offers, in its order: PNG, SVG, PDF, EPS, TIFF,
// JPEG, BMP.
const std::vector<TPictureFormat>& ExportFormats();

// The save format that writes FileName, chosen by its extension regardless of case; null
// when none does. No extension means BMP. Qt could write ico, cur and icns too, but only
// by resizing the picture, so they are not offered.
const TPictureFormat* SaveFormatFor(const QString& FileName);

// SaveFormatFor's QtFormat ("svg" for SVG); empty when no save format serves FileName.
QByteArray PictureFormatFor(const QString& FileName);

// The index into ExportFormats() of the format that writes FileNameOrExtension ("a.TIF",
// "tiff", "jpeg"), by any of the format's extensions in any case; -1 when none does.
int ExportFormatFor(const QString& FileNameOrExtension);

// Runs Write on a buffer in memory, then writes the bytes through TOutputFile with its
// default rules: a regular file (or a new one) gets them in a temporary file beside it that
// takes its place only when Write returned no reason and every write and the sync succeeded;
// a symbolic link is followed to the file it leads to and stays; an existing FIFO or
// character device (/dev/stdout, /dev/null) is written as it is, never replaced; a socket,
// block device or folder is refused. Throws TPictureError with Write's reason or the file's
// otherwise; the target is then as it was and no temporary file remains.
void WriteFileAtomically(const QString& FileName, const std::function<QString(QIODevice&)>& Write);

// Writes many files, each whole or not at all, without WriteFileAtomically's wait for the
// disk on every file: for a batch of thousands. Each file's bytes go to a new file beside
// it that has no name until every byte is written (an unnamed one, or a hidden temporary
// where the file system has none); only then does it get the file's name, in one step (a
// replaced file: one rename, its permissions kept). So on any failure (a full disk, a write
// error, the program stopped or killed) a file is either whole or not there, an existing
// file keeps its old bytes, and no temporary file remains (a hidden one may when the
// program is killed while it replaces a file, or writes where no unnamed file is possible).
// A name is never followed through a symbolic link (the link is replaced by the file), and
// one that is a FIFO, device, socket or folder is refused, never replaced.
// Unlike WriteFileAtomically, Write does not wait for the disk: Finish() syncs every file
// written, once for each file system, and they are all on the disk when it returns. A power
// cut before then may lose files of the batch; a file that one of them replaced is then
// old or new where the file system writes a renamed file's data before the rename (ext4's
// default, XFS, btrfs), and may be empty elsewhere. Write may be called from several
// threads at once; it costs a few system calls and no wait.
class TBatchFileWriter {
public:
  TBatchFileWriter();
  ~TBatchFileWriter();
  TBatchFileWriter(const TBatchFileWriter&) = delete;
  TBatchFileWriter& operator=(const TBatchFileWriter&) = delete;

  // Puts Bytes in place as FileName. Throws TPictureError with the file's name and the
  // reason; the target is then as it was.
  void Write(const QString& FileName, const QByteArray& Bytes);
  // The same for the name's bytes as the system takes them (UTF-8 or not); Shown names the
  // file in messages; Folder, when given, is the folder for Finish to sync (Path may reach
  // it through an opened folder's name, which does not last).
  void Write(const QByteArray& Path, const QString& Shown, const QByteArray& Bytes,
             const QByteArray& Folder = {});
  // Syncs every file system that a file was written to; empty, or the first reason why
  // the files written may not be on the disk.
  QString Finish();

private:
  struct TState;
  std::unique_ptr<TState> F;
};
