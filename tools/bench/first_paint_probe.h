#pragma once

#include <QCoreApplication>
#include <QDirIterator>
#include <QEvent>
#include <QResource>
#include <QWidget>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace bench {

inline double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A field of /proc/self/status in KiB (VmRSS, VmHWM), 0 where there is none.
inline long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == field) return (status >> value) ? value : 0;
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// " name=MS@KIB" for each step ended, in order: the monotonic clock, which
// the driver shares, and the memory resident then.
inline std::string& Stamps() {
  static std::string stamps;
  return stamps;
}
inline void Stamp(const char* step) {
  char text[96];
  std::snprintf(text, sizeof text, " %s=%.3f@%ld", step, NowMs(), StatusKiB("VmRSS:"));
  Stamps() += text;
}
inline long& PeakAtPaint() {
  static long peak = 0;
  return peak;
}

// KiB of the pages in [begin, begin + size) mapped into this process now
// (the present bit of /proc/self/pagemap), whether read or faulted in around a read.
inline long MappedKiB(const void* begin, std::size_t size) {
  if (size == 0) return 0;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(begin) / page,
                       last = (reinterpret_cast<std::uintptr_t>(begin) + size - 1) / page;
  // Read with pread: a buffered stream's reads of this file fail.
  const int pagemap = open("/proc/self/pagemap", O_RDONLY);
  if (pagemap < 0) return 0;
  long pages = 0;
  for (std::uintptr_t i = first; i <= last; ++i) {
    std::uint64_t entry = 0;
    if (pread(pagemap, &entry, sizeof entry, static_cast<off_t>(i * sizeof entry)) != sizeof entry) break;
    pages += static_cast<long>(entry >> 63);
  }
  close(pagemap);
  return pages * static_cast<long>(page / 1024);
}

// KiB of the program's packed resources under `folder` mapped now.
inline long PackedKiB(const QString& folder) {
  long kib = 0;
  for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
    const QResource packed(files.next());
    if (packed.compressionAlgorithm() == QResource::NoCompression)
      kib += MappedKiB(packed.data(), static_cast<std::size_t>(packed.size()));
  }
  return kib;
}

// Where the memory resident now lies, as figures of the steps line, in KiB:
// rss; anon (heap, stacks, other memory of no file) and heapused (what malloc
// has handed out and not had back, in every arena); shmem (shared with the
// display server); fontfiles (font files read by path, fontconfig's caches);
// exe (the program's own file) and, inside it, packedfaces and packedpictures;
// the shared libraries' code and data: qt (Qt's, and its plugins), fontlibs
// (FreeType, HarfBuzz, fontconfig and what they read with), jpeg, libs (the rest).
inline std::string MemoryFigures() {
  long rss = 0, anon = 0, shmem = 0, fonts = 0, exe = 0, qt = 0, fontLibs = 0, jpeg = 0, libs = 0;
  std::ifstream smaps("/proc/self/smaps");
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string program = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
  std::string line, mapping;
  while (std::getline(smaps, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first.find('-') != std::string::npos && first.back() != ':') {
      std::string perms, offset, device, inode;
      words >> perms >> offset >> device >> inode;
      mapping.clear();
      std::getline(words >> std::ws, mapping);
      continue;
    }
    if (first != "Rss:") continue;
    long kib = 0;
    words >> kib;
    rss += kib;
    // A file's pages count with the file, those copied on write (relocated data) too.
    const auto has = [&mapping](const char* part) { return mapping.find(part) != std::string::npos; };
    if (mapping.empty() || mapping.front() == '[') anon += kib;
    else if (has("SYSV") || has("/memfd:") || has("/dev/shm/")) shmem += kib;
    else if (mapping == program) exe += kib;
    else if (has(".ttf") || has(".otf") || has(".pfb") || has(".ttc") || has("fontconfig")) fonts += kib;
    else if (has("libQt6") || has("/qt6/plugins/")) qt += kib;
    else if (has("libfreetype") || has("libharfbuzz") || has("libfontconfig") || has("libexpat") || has("libpng"))
      fontLibs += kib;
    else if (has("libjpeg")) jpeg += kib;
    else if (has(".so")) libs += kib;
  }
  const struct mallinfo2 heap = mallinfo2();
  char text[400];
  std::snprintf(text, sizeof text,
                " rss=%ld anon=%ld heapused=%zu shmem=%ld fontfiles=%ld exe=%ld packedfaces=%ld packedpictures=%ld "
                "qt=%ld fontlibs=%ld jpeg=%ld libs=%ld",
                rss, anon, (heap.uordblks + heap.hblkhd) / 1024, shmem, fonts, exe, PackedKiB(QStringLiteral(":/fonts")),
                PackedKiB(QStringLiteral(":/card")), qt, fontLibs, jpeg, libs);
  return text;
}

// Where the memory lies once the first paint is done, taken after the
// "painted" line, which is timed.
inline std::string& MemoryAtPaint() {
  static std::string figures;
  return figures;
}

inline void PrintSteps(const std::string& more = {}) {
  std::printf("steps%s%s%s peak=%ld\n", Stamps().c_str(), more.c_str(), MemoryAtPaint().c_str(), PeakAtPaint());
  std::fflush(stdout);
}

// Once `watched`, or the first of the objects it watches that `painter`
// accepts, has painted, prints "painted" and ends the event loop: the
// start-up driver (startup_bench.cpp) times the process up to that line.
inline void ExitAfterFirstPaint(QObject& watched,
                                std::function<bool(const QObject*)> painter = [](const QObject*) { return true; }) {
  class Watcher : public QObject {
   public:
    Watcher(QObject* parent, std::function<bool(const QObject*)> painter) : QObject(parent), painter_(std::move(painter)) {}
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() == QEvent::Paint && !seen_ && painter_(object)) {
        seen_ = true;
        Stamp("shown");
        // Queued: it runs once this paint, and the flush that follows it, are done.
        QMetaObject::invokeMethod(
            qApp,
            [] {
              Stamp("painted");
              PeakAtPaint() = StatusKiB("VmHWM:");
              std::fputs("painted\n", stdout);
              std::fflush(stdout);
              MemoryAtPaint() = MemoryFigures();
              // Left running, for the driver to watch it idle, until it is ended.
              if (qEnvironmentVariableIsEmpty("STARTUP_PROBE_STAY")) QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
      }
      return QObject::eventFilter(object, event);
    }

   private:
    std::function<bool(const QObject*)> painter_;
    bool seen_ = false;
  };
  watched.installEventFilter(new Watcher(&watched, std::move(painter)));
}

}  // namespace bench
