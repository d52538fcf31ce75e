// Process start to first paint, timed from outside: the driver takes the
// clock just before fork and again when the probe prints "painted" (the line
// comes after the paint and its flush), and reads the probe's peak memory
// from wait4. Side by side in one run, the order rotating each round:
//   program  the real start-up (startup_probe_program), up to the card's first paint
//   bare     QApplication and an empty 578 x 727 widget (startup_probe_bare)
//   decode   the five pictures visible at start, card::DecodeJpeg in a fresh
//            process, timed inside it (this driver run as "--decode")
// once offscreen and once on a Xvfb of our own.
// --compare PROBE adds another build of startup_probe_program to the rotation
// ("earlier"), for a before/after measured side by side.
//   startup_bench [--runs N] [--platform offscreen|xvfb|both] [--compare PROBE]
#include <QResource>
#include <QString>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "card/jpeg_picture.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int DecodeVisible() {
  constexpr const char* kVisible[] = {":/card/fon.jpg", ":/card/niz.jpg", ":/card/me.jpg", ":/card/parodia.jpg",
                                      ":/card/photo1.jpg"};
  std::array<std::span<const std::uint8_t>, 5> bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const QResource packed(QString::fromLatin1(kVisible[i]));
    bytes[i] = {packed.data(), static_cast<std::size_t>(packed.size())};
  }
  const Clock::time_point start = Clock::now();
  for (const auto& picture : bytes) {
    if (!card::DecodeJpeg(picture).failure.empty()) return 1;
  }
  std::printf("%.3f\n", MsSince(start));
  return 0;
}

struct Sample {
  double ms = 0;          // to the "painted" line, or the decode's own time
  long peakKiB = 0;       // ru_maxrss
};

// Runs `argv`, stdout to a pipe, stderr discarded; nullopt if it fails.
std::optional<Sample> Run(const char* const* argv, bool timedInside) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  double lineMs = -1;
  char c;
  while (read(out[0], &c, 1) == 1) {
    if (c == '\n') {
      lineMs = MsSince(start);
      break;
    }
    line += c;
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lineMs < 0) return std::nullopt;
  if (timedInside) return Sample{std::atof(line.c_str()), usage.ru_maxrss};
  if (line != "painted") return std::nullopt;
  return Sample{lineMs, usage.ru_maxrss};
}

// Xvfb picks a free display and writes its number to fd 3.
std::optional<pid_t> StartXvfb() {
  int fd[2];
  if (pipe(fd) != 0) return std::nullopt;
  const pid_t server = fork();
  if (server == 0) {
    dup2(fd[1], 3);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    dup2(null, STDOUT_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-dpi", "96", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fd[1]);
  std::string display = ":";
  char c;
  while (read(fd[0], &c, 1) == 1 && c != '\n') display += c;
  close(fd[0]);
  if (display.size() < 2) return std::nullopt;
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("QT_QPA_PLATFORM");
  return server;
}

struct Stats {
  double median, p25, p75, min, max;
};

Stats Summarize(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const auto at = [&v](double q) { return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)]; };
  return {at(0.5), at(0.25), at(0.75), v.front(), v.back()};
}

void Print(const char* name, const std::vector<double>& ms, const std::vector<double>& peakMiB) {
  const Stats t = Summarize(ms);
  std::printf("  %-8s median %7.1f ms  IQR %6.1f-%6.1f  min %6.1f  max %6.1f", name, t.median, t.p25, t.p75, t.min,
              t.max);
  if (!peakMiB.empty()) std::printf("   peak RSS median %5.1f MiB", Summarize(peakMiB).median);
  std::printf("\n");
}

// `goal`: what the program may take at most, in bare windows, on this platform.
bool Measure(const char* platform, double goal, int runs, const char* self, const char* earlier) {
  const char* program[] = {STARTUP_PROBE_PROGRAM, nullptr};
  const char* bare[] = {STARTUP_PROBE_BARE, nullptr};
  const char* decode[] = {self, "--decode", nullptr};
  const char* compared[] = {earlier, nullptr};
  const int kinds = earlier != nullptr ? 4 : 3;
  std::array<std::vector<double>, 4> ms, peak;
  std::vector<double> ratios, againstBare, againstEarlier;
  for (int round = 0; round < runs; ++round) {
    std::array<double, 4> got{};
    for (int k = 0; k < kinds; ++k) {
      const std::size_t which = static_cast<std::size_t>((round + k) % kinds);
      const char* const* argv = which == 0 ? program : which == 1 ? bare : which == 2 ? decode : compared;
      const std::optional<Sample> s = Run(argv, which == 2);
      if (!s) {
        std::fprintf(stderr, "%s failed (%s)\n", argv[0], platform);
        return false;
      }
      got[which] = s->ms;
      ms[which].push_back(s->ms);
      peak[which].push_back(static_cast<double>(s->peakKiB) / 1024.0);
    }
    ratios.push_back(got[0] / (got[1] + got[2]));
    againstBare.push_back(got[0] / got[1]);
    if (earlier != nullptr) againstEarlier.push_back(got[0] / got[3]);
  }
  std::printf("%s, %d runs each:\n", platform, runs);
  Print("program", ms[0], peak[0]);
  Print("bare", ms[1], peak[1]);
  Print("decode", ms[2], {});
  if (earlier != nullptr) {
    Print("earlier", ms[3], peak[3]);
    const Stats e = Summarize(againstEarlier);
    std::printf("  program / earlier: per round median %.2f, IQR %.2f-%.2f\n", e.median, e.p25, e.p75);
  }
  const Stats b = Summarize(againstBare);
  std::printf("  program / bare: %.2f of medians; per round median %.2f, IQR %.2f-%.2f (goal <= %.2f)\n",
              Summarize(ms[0]).median / Summarize(ms[1]).median, b.median, b.p25, b.p75, goal);
  const Stats r = Summarize(ratios);
  std::printf("  program / (bare + decode): %.2f of medians; per round median %.2f, IQR %.2f-%.2f\n",
              Summarize(ms[0]).median / (Summarize(ms[1]).median + Summarize(ms[2]).median), r.median, r.p25, r.p75);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--decode") == 0) return DecodeVisible();
  int runs = 15;
  std::string platform = "both";
  const char* earlier = nullptr;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--platform") == 0) platform = argv[i + 1];
    if (std::strcmp(argv[i], "--compare") == 0) earlier = argv[i + 1];
  }
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  self[length] = '\0';
  rusage own{};
  getrusage(RUSAGE_SELF, &own);
  std::printf("(the driver's own peak RSS, a floor under the probes' figures: %.1f MiB)\n",
              static_cast<double>(own.ru_maxrss) / 1024.0);

  bool ok = true;
  if (platform == "offscreen" || platform == "both") {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ok = Measure("offscreen", 2.2, runs, self, earlier) && ok;
  }
  if (platform == "xvfb" || platform == "both") {
    const std::optional<pid_t> server = StartXvfb();
    if (!server) {
      std::fprintf(stderr, "cannot start Xvfb\n");
      return 1;
    }
    ok = Measure("Xvfb (xcb)", 1.5, runs, self, earlier) && ok;
    kill(*server, SIGTERM);
    waitpid(*server, nullptr, 0);
  }
  return ok ? 0 : 1;
}
