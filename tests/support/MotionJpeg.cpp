// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/MotionJpeg.h"

#include <QBuffer>
#include <QFile>

#include <cstdint>

namespace {

// RIFF is little-endian; sizes are patched in once the chunk's end is known.
class TRiff {
public:
  QByteArray Bytes;

  void Four(const char* Code) { Bytes.append(Code, 4); }
  void U32(std::uint32_t Value) {
    for (int Shift = 0; Shift < 32; Shift += 8)
      Bytes.append(char((Value >> Shift) & 0xff));
  }
  void U16(std::uint16_t Value) {
    Bytes.append(char(Value & 0xff));
    Bytes.append(char(Value >> 8));
  }
  // Starts a chunk (or a list, with its type) and returns where its size goes.
  qsizetype Open(const char* Code, const char* ListType = nullptr) {
    Four(Code);
    const qsizetype At = Bytes.size();
    U32(0);
    if (ListType)
      Four(ListType);
    return At;
  }
  void Close(qsizetype At) {
    const auto Size = std::uint32_t(Bytes.size() - At - 4);
    for (int I = 0; I < 4; ++I)
      Bytes[At + I] = char((Size >> (8 * I)) & 0xff);
    if (Bytes.size() % 2)
      Bytes.append('\0'); // chunks start at even offsets
  }
};

} // namespace

bool WriteMotionJpeg(const QString& FileName, const std::vector<QImage>& Frames,
                     int FramesPerSecond) {
  if (Frames.empty() || FramesPerSecond <= 0)
    return false;
  std::vector<QByteArray> Jpegs;
  std::uint32_t Largest = 0;
  for (const QImage& Frame : Frames) {
    if (Frame.size() != Frames.front().size())
      return false;
    QByteArray Jpeg;
    QBuffer Buffer(&Jpeg);
    Buffer.open(QIODevice::WriteOnly);
    if (!Frame.convertToFormat(QImage::Format_RGB32).save(&Buffer, "JPG", 95))
      return false;
    Largest = std::max(Largest, std::uint32_t(Jpeg.size()));
    Jpegs.push_back(Jpeg);
  }
  const auto Width = std::uint32_t(Frames.front().width());
  const auto Height = std::uint32_t(Frames.front().height());
  const auto Count = std::uint32_t(Frames.size());

  TRiff Avi;
  const qsizetype Riff = Avi.Open("RIFF", "AVI ");
  const qsizetype Header = Avi.Open("LIST", "hdrl");
  const qsizetype Main = Avi.Open("avih");
  Avi.U32(1'000'000 / std::uint32_t(FramesPerSecond)); // microseconds a frame
  Avi.U32(Largest * std::uint32_t(FramesPerSecond));   // bytes a second at most
  Avi.U32(0);                                          // padding granularity
  Avi.U32(0x10);                                       // has an index
  Avi.U32(Count);
  Avi.U32(0);       // initial frames
  Avi.U32(1);       // streams
  Avi.U32(Largest); // suggested buffer size
  Avi.U32(Width);
  Avi.U32(Height);
  for (int I = 0; I < 4; ++I)
    Avi.U32(0);
  Avi.Close(Main);
  const qsizetype Stream = Avi.Open("LIST", "strl");
  const qsizetype StreamHeader = Avi.Open("strh");
  Avi.Four("vids");
  Avi.Four("MJPG");
  Avi.U32(0); // flags
  Avi.U16(0); // priority
  Avi.U16(0); // language
  Avi.U32(0); // initial frames
  Avi.U32(1); // scale: rate / scale frames a second
  Avi.U32(std::uint32_t(FramesPerSecond));
  Avi.U32(0); // start
  Avi.U32(Count);
  Avi.U32(Largest);
  Avi.U32(0xffffffff); // quality: the default
  Avi.U32(0);          // sample size: frames vary
  Avi.U16(0);
  Avi.U16(0);
  Avi.U16(std::uint16_t(Width));
  Avi.U16(std::uint16_t(Height));
  Avi.Close(StreamHeader);
  const qsizetype Format = Avi.Open("strf"); // BITMAPINFOHEADER
  Avi.U32(40);
  Avi.U32(Width);
  Avi.U32(Height);
  Avi.U16(1);  // planes
  Avi.U16(24); // bits a pixel
  Avi.Four("MJPG");
  Avi.U32(Width * Height * 3);
  for (int I = 0; I < 4; ++I)
    Avi.U32(0);
  Avi.Close(Format);
  Avi.Close(Stream);
  Avi.Close(Header);

  const qsizetype Movie = Avi.Open("LIST", "movi");
  const qsizetype MovieData = Movie + 4; // index offsets count from the "movi" type
  std::vector<std::uint32_t> Offsets;
  for (const QByteArray& Jpeg : Jpegs) {
    Offsets.push_back(std::uint32_t(Avi.Bytes.size() - MovieData));
    const qsizetype Chunk = Avi.Open("00dc");
    Avi.Bytes.append(Jpeg);
    Avi.Close(Chunk);
  }
  Avi.Close(Movie);
  const qsizetype Index = Avi.Open("idx1");
  for (std::size_t I = 0; I < Jpegs.size(); ++I) {
    Avi.Four("00dc");
    Avi.U32(0x10); // a key frame
    Avi.U32(Offsets[I]);
    Avi.U32(std::uint32_t(Jpegs[I].size()));
  }
  Avi.Close(Index);
  Avi.Close(Riff);

  QFile File(FileName);
  return File.open(QIODevice::WriteOnly) && File.write(Avi.Bytes) == Avi.Bytes.size() &&
         File.flush();
}
