// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PdfDrawing.h"

#include "barcode/PdfCheck.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <atomic>
#include <mutex>

#include <sys/resource.h>

namespace {

// AddressSanitizer reserves terabytes of address space as it starts, so a limit on the
// address space would stop the drawing program before it draws. A sanitized build bounds
// the drawing by time alone (its own memory limit starts a thread that the leak check
// then reports).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// Set when the application quits, so that no drawing keeps it waiting.
std::atomic<bool> Quitting{false};

void WatchQuitting() {
  static std::once_flag Once;
  std::call_once(Once, [] {
    if (QCoreApplication* Application = QCoreApplication::instance())
      QObject::connect(Application, &QCoreApplication::aboutToQuit, [] { Quitting = true; });
  });
}

// Beside the modules' folder (see ModulePath.h), as the build puts it too.
QString HelperPath() {
  return QCoreApplication::applicationDirPath() +
         QStringLiteral("/../lib/pixmark/pixmark-pdf-page");
}

TLoadedPicture Unreadable(const QString& Reason) {
  TLoadedPicture Loaded;
  Loaded.Problem = TPictureProblem::Unreadable;
  Loaded.Reason = Reason;
  return Loaded;
}

} // namespace

TLoadedPicture DrawPdfPage(const QByteArray& Pdf, int Dpi, long long MaxPixels) {
  WatchQuitting();
  if (const QString Reason = CheckPdf(Pdf); !Reason.isEmpty())
    return Unreadable(Reason);
  const QString Helper = HelperPath();
  if (!QFileInfo(Helper).isExecutable())
    return Unreadable(QStringLiteral("the PDF reader %1 is missing").arg(Helper));
  QProcess Process;
  Process.setProgram(Helper);
  Process.setArguments({QString::number(Dpi), QString::number(MaxPixels)});
  Process.setProcessChannelMode(QProcess::SeparateChannels);
  Process.setStandardErrorFile(QProcess::nullDevice());
  Process.setChildProcessModifier([] {
    if constexpr (!Sanitized) {
      const rlimit Memory{rlim_t(MaxPdfMemory), rlim_t(MaxPdfMemory)};
      ::setrlimit(RLIMIT_AS, &Memory);
    }
    const rlimit Cpu{rlim_t(MaxPdfSeconds + 1), rlim_t(MaxPdfSeconds + 1)};
    ::setrlimit(RLIMIT_CPU, &Cpu);
  });
  Process.start(QIODevice::ReadWrite);
  if (!Process.waitForStarted())
    return Unreadable(Process.errorString());
  Process.write(Pdf);
  Process.closeWriteChannel();
  // In short steps, to hear of the application quitting.
  const QDeadlineTimer Deadline(MaxPdfSeconds * 1000);
  while (Process.state() != QProcess::NotRunning && !Deadline.hasExpired() && !Quitting)
    Process.waitForFinished(100);
  if (Process.state() != QProcess::NotRunning) {
    Process.kill();
    Process.waitForFinished(-1);
    return Unreadable(
        QStringLiteral("this PDF could not be drawn within %1 seconds").arg(MaxPdfSeconds));
  }
  const QByteArray Out = Process.readAllStandardOutput();
  if (Process.exitStatus() != QProcess::NormalExit)
    return Unreadable(QStringLiteral("this PDF could not be drawn: its page needs more than "
                                     "%1 GB of memory, or the PDF engine failed")
                          .arg(MaxPdfMemory >> 30));
  TLoadedPicture Loaded;
  switch (Process.exitCode()) {
  case 0:
    if (!Loaded.Picture.loadFromData(Out, "PGM"))
      return Unreadable(QStringLiteral("this PDF could not be drawn"));
    Loaded.Size = Loaded.Picture.size();
    return Loaded;
  case 3: {
    const QList<QByteArray> Numbers = Out.split(' ');
    if (Numbers.size() == 2)
      Loaded.Size = QSize(Numbers[0].toInt(), Numbers[1].toInt());
    Loaded.Problem = TPictureProblem::TooLarge;
    return Loaded;
  }
  case 1:
    return Unreadable(QString::fromUtf8(Out));
  default:
    return Unreadable(QStringLiteral("this PDF could not be drawn"));
  }
}
