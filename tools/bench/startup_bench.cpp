// Process start to first paint, timed from outside: the driver takes the
// clock just before fork and again when the probe prints "painted" (the line
// comes after the paint and its flush), and reads the probe's peak memory
// from wait4. Side by side in one run, the order rotating each round:
//   program  the real start-up (startup_probe_program), up to the card's first paint
//   bare     QApplication and an empty widget of the card's client size (startup_probe_bare)
//   steps    the same start-up with each step's end stamped (startup_probe_steps),
//            for the breakdown printed after the ratios
//   decode   the five pictures visible at start, card::DecodeJpeg in a fresh
//            process, timed inside it (this driver run as "--decode")
// once offscreen and once on a Xvfb of our own.
// --compare PROBE adds another build of startup_probe_program to the rotation
// ("earlier"), for a before/after measured side by side.
// --cores 2,all runs every pass on the first 2 of the cores given (taskset),
// then on all of them; the table at the end gives each pass's ratio against
// the goal beside its floor.
//   startup_bench [--short] [--runs N] [--platform offscreen|xvfb|both] [--cores N,...|all] [--compare PROBE]
#include <QResource>
#include <QString>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "card/jpeg_picture.h"
#include "card/window/card_layout.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kStartupProbeProgram[];
extern const char kStartupProbeBare[];
extern const char kStartupProbeSteps[];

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

// A probe's steps line: each step's end (ms since the fork) and the memory
// resident then (KiB), and its other figures by name.
struct Steps {
  std::map<std::string, double> at;
  std::map<std::string, double> residentKiB;
  std::map<std::string, double> figures;
};

Steps ParseSteps(const std::string& line, double forkMs) {
  Steps steps;
  std::istringstream words(line);
  std::string word;
  words >> word;  // "steps"
  while (words >> word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = word.substr(0, equals), value = word.substr(equals + 1);
    const std::size_t at = value.find('@');
    if (at == std::string::npos) {
      steps.figures[name] = std::atof(value.c_str());
    } else {
      steps.at[name] = std::atof(value.substr(0, at).c_str()) - forkMs;
      steps.residentKiB[name] = std::atof(value.substr(at + 1).c_str());
    }
  }
  if (steps.figures.count("decodes") != 0) steps.figures["decodes"] -= forkMs;
  return steps;
}

struct Sample {
  double ms = 0;          // to the "painted" line, or the decode's own time
  long peakKiB = 0;       // ru_maxrss, what GNU time's %M reports
  Steps steps;            // where the probe printed them
};

// Starts `argv`, its stdout to a pipe whose read end goes to `output`, its
// stderr discarded; the child's pid, or -1 when it cannot start.
pid_t Start(const char* const* argv, int& output) {
  int out[2];
  if (pipe(out) != 0) return -1;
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
  if (child < 0) {
    close(out[0]);
    return -1;
  }
  output = out[0];
  return child;
}

// Runs `argv`, stdout to a pipe, stderr discarded; nullopt if it fails.
std::optional<Sample> Run(const char* const* argv, bool timedInside) {
  int output = -1;
  const Clock::time_point start = Clock::now();
  const pid_t child = Start(argv, output);
  if (child < 0) return std::nullopt;
  std::string line, rest;
  double lineMs = -1;
  char c;
  while (read(output, &c, 1) == 1) {
    if (lineMs >= 0) {
      rest += c;
    } else if (c == '\n') {
      lineMs = MsSince(start);
    } else {
      line += c;
    }
  }
  close(output);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lineMs < 0) return std::nullopt;
  if (timedInside) return Sample{std::atof(line.c_str()), usage.ru_maxrss, {}};
  if (line != "painted") return std::nullopt;
  const double forkMs = std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
  return Sample{lineMs, usage.ru_maxrss, rest.rfind("steps", 0) == 0 ? ParseSteps(rest, forkMs) : Steps{}};
}

// Ticks of processor time (user + system) and context switches of every
// thread of `process`, from /proc.
struct Activity {
  long long ticks = 0, switches = 0;
};
Activity ActivityOf(pid_t process) {
  Activity activity;
  const std::string folder = "/proc/" + std::to_string(process);
  std::ifstream stat(folder + "/stat");
  std::string text;
  std::getline(stat, text);
  std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the command's name
  std::string field;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14 || i == 15) activity.ticks += std::atoll(field.c_str());
  }
  for (const auto& task : std::filesystem::directory_iterator(folder + "/task")) {
    std::ifstream status(task.path() / "status");
    std::string key;
    while (status >> key) {
      if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
        long long n = 0;
        status >> n;
        activity.switches += n;
      }
    }
  }
  return activity;
}

// The program idle once its first paint and the work it leaves for the idle
// loop (the next photo's decode) are over: processor time and wake-ups (its
// threads' context switches) over `seconds`, which should both be 0.
void MeasureIdle(const char* platform, int seconds) {
  setenv("STARTUP_PROBE_STAY", "1", 1);
  const char* const argv[] = {kStartupProbeProgram, nullptr};
  int output = -1;
  const pid_t child = Start(argv, output);
  unsetenv("STARTUP_PROBE_STAY");
  if (child < 0) return;
  std::string line;
  char c;
  while (read(output, &c, 1) == 1 && c != '\n') line += c;
  if (line == "painted") {
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the next photo decodes ahead meanwhile
    const Activity before = ActivityOf(child);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const Activity after = ActivityOf(child);
    std::printf("  idle (%s), over %d s from 1 s after the first paint: %lld ms of processor, %lld wake-ups (goal 0 and 0)\n",
                platform, seconds, (after.ticks - before.ticks) * 1000 / sysconf(_SC_CLK_TCK),
                after.switches - before.switches);
  } else {
    std::fprintf(stderr, "the program did not paint (%s)\n", platform);
  }
  kill(child, SIGTERM);
  close(output);
  waitpid(child, nullptr, 0);
}

// Xvfb picks a free display and writes its number to fd 3.
// The cores this process may run on (taskset), which its children inherit.
long CoresOwn() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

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

double Median(std::vector<double> v) { return v.empty() ? 0 : Summarize(std::move(v)).median; }

// Per-run durations between two steps of a probe, in ms; "" is the fork.
std::vector<double> Between(const std::vector<Sample>& runs, const char* from, const char* to) {
  std::vector<double> d;
  for (const Sample& run : runs) {
    const auto& at = run.steps.at;
    const double begin = *from == '\0' ? 0 : (at.count(from) != 0 ? at.at(from) : -1);
    if (begin < 0 || at.count(to) == 0) continue;
    d.push_back(at.at(to) - begin);
  }
  return d;
}
std::vector<double> Figure(const std::vector<Sample>& runs, const char* name, double scale = 1) {
  std::vector<double> v;
  for (const Sample& run : runs) {
    if (run.steps.figures.count(name) != 0) v.push_back(run.steps.figures.at(name) * scale);
  }
  return v;
}
std::vector<double> Resident(const std::vector<Sample>& runs, const char* step) {
  std::vector<double> v;
  for (const Sample& run : runs) {
    if (run.steps.residentKiB.count(step) != 0) v.push_back(run.steps.residentKiB.at(step) / 1024.0);
  }
  return v;
}

// Where the memory resident after the first paint lies, as a probe's smaps
// and malloc's figures give it (KiB), medians of the runs in MiB.
struct MemoryAtPaint {
  double rss, anon, heapUsed, shmem, fontFiles, exe, packedFaces, packedPictures, qt, fontLibs, jpeg, libs, peak;
};
MemoryAtPaint MemoryOf(const std::vector<Sample>& runs) {
  const auto mib = [&runs](const char* name) { return Median(Figure(runs, name, 1.0 / 1024)); };
  return {mib("rss"),         mib("anon"),        mib("heapused"),       mib("shmem"), mib("fontfiles"),
          mib("exe"),         mib("packedfaces"), mib("packedpictures"), mib("qt"),    mib("fontlibs"),
          mib("jpeg"),        mib("libs"),        mib("peak")};
}

// The program's memory beside the bare window's, part by part.
void PrintMemoryAtPaint(const std::vector<Sample>& steps, const std::vector<Sample>& bare) {
  const double pixels = Median(Figure(steps, "pixels", 1.0 / (1024 * 1024)));
  const MemoryAtPaint p = MemoryOf(steps), b = MemoryOf(bare);
  const auto files = [](const MemoryAtPaint& m) { return m.rss - m.anon - m.shmem; };
  const auto row = [](const char* what, double program, double bareWindow) {
    std::printf("    %-56s %7.1f %7.1f %+7.1f\n", what, program, bareWindow, program - bareWindow);
  };
  std::printf("  memory after the first paint, MiB (medians):\n");
  std::printf("    %-56s %7s %7s %7s\n", "", "program", "bare", "above");
  row("decoded pixels on screen (exactly)", pixels, 0);
  row("heap in use besides them (Qt, backing store, font engines)", p.heapUsed - pixels, b.heapUsed);
  row("anonymous, not in use (malloc's free memory, stacks)", p.anon - p.heapUsed, b.anon - b.heapUsed);
  row("shared with the display server", p.shmem, b.shmem);
  row("font files: the packed faces (in the program's file)", p.packedFaces, b.packedFaces);
  row("font files read by path, fontconfig's caches", p.fontFiles, b.fontFiles);
  row("the program's file: packed pictures", p.packedPictures, b.packedPictures);
  row("the program's file: code and the rest", p.exe - p.packedFaces - p.packedPictures,
      b.exe - b.packedFaces - b.packedPictures);
  row("Qt's libraries and plugins: code and data", p.qt, b.qt);
  row("FreeType, HarfBuzz, fontconfig: code and data", p.fontLibs, b.fontLibs);
  row("libjpeg: code and data", p.jpeg, b.jpeg);
  row("other libraries: code and data", p.libs, b.libs);
  const auto others = [&files](const MemoryAtPaint& m) {
    return files(m) - m.fontFiles - m.exe - m.qt - m.fontLibs - m.jpeg - m.libs;
  };
  row("other mapped files", others(p), others(b));
  row("resident", p.rss, b.rss);
  row("peak at the first paint (VmHWM)", p.peak, b.peak);
  // A peak above what is resident after the paint was reached before it: the
  // decodes' working buffers (a progressive picture's coefficients) while
  // they overlap the start-up.
  std::printf("    peak - bare - pixels = %.1f (goal <= 8): after the paint, anonymous %.1f and mapped files %.1f "
              "(code and faces: clean pages shared with the page cache); the peak above the resident after the paint "
              "%.1f (the decodes' working buffers, reached while they overlap the start)\n",
              p.peak - b.peak - pixels, p.anon - b.anon - pixels, files(p) - files(b), (p.peak - p.rss) - (b.peak - b.rss));
}

// Where the first paint's time and memory go: the program's start-up step by
// step (startup_probe_steps) beside the bare window's (startup_probe_bare),
// medians of the runs, each step with where it runs and why. Returns the
// floor: the bare window plus what only the card does on the window's thread.
struct Floor {
  double windowOnly = 0;  // ms on the window's thread above the bare window's, none of it waiting
  double decodeShare = 0;  // ms the decodes' work costs the window's thread on these cores
};
Floor PrintBreakdown(const std::vector<Sample>& steps, const std::vector<Sample>& bare, double decodeMs, long cores) {
  std::printf("  breakdown of the first paint, ms (medians; steps as shell::Main takes them):\n");
  std::printf("    %-44s %7s %7s %7s  %s\n", "", "program", "bare", "above", "runs on / why it stays there");
  const double waited = Median(Figure(steps, "paintwait"));
  const auto above = [](double program, double bareMs) { return program - bareMs; };
  const double load = Median(Between(steps, "", "main")), loadBare = Median(Between(bare, "", "main"));
  const double qt = Median(Between(steps, "main", "qt")), qtBare = Median(Between(bare, "main", "qt"));
  const double fonts = Median(Between(steps, "qt", "fonts")), style = Median(Between(steps, "fonts", "style"));
  const double card = Median(Between(steps, "style", "card"));
  const double show = Median(Between(steps, "card", "shown")), showBare = Median(Between(bare, "qt", "shown"));
  std::vector<double> painting;
  for (const Sample& run : steps) {
    const auto& at = run.steps.at;
    if (at.count("shown") != 0 && at.count("painted") != 0)
      painting.push_back(at.at("painted") - at.at("shown") - run.steps.figures.at("paintwait"));
  }
  const double paint = Median(painting), paintBare = Median(Between(bare, "shown", "painted"));
  const auto row = [](const char* what, double program, std::optional<double> bareMs, const char* where) {
    if (bareMs) {
      std::printf("    %-44s %7.1f %7.1f %+7.1f  %s\n", what, program, *bareMs, program - *bareMs, where);
    } else {
      std::printf("    %-44s %7.1f %7s %+7.1f  %s\n", what, program, "-", program, where);
    }
  };
  row("process start to main (loading, libraries)", load, loadBare,
      "window; the dynamic loader, before main (more libraries: libjpeg, fontconfig)");
  row("Qt's own start (+ decodes begun, display)", qt, qtBare,
      "window; QApplication is the window thread's; the decodes, begun first, run on workers");
  row("font database and the program's faces", fonts, std::nullopt,
      "window; Qt fills its font database on the first thread to use it (fontconfig's load: a worker); "
      "the stand-ins are found under the named faces' names, so no fallbacks are asked of fontconfig");
  row("style and palette (Fusion), accessibility", style, std::nullopt, "window; a QStyle is the window thread's");
  row("building the card form", card, std::nullopt,
      "window; widgets, and each label measured in its face: Qt's font engines are per thread and its "
      "database loads under one lock, so a worker would only make this thread wait for it");
  row("show to the first paint's start", show, showBare, "window; the window system's expose");
  row("waiting for the visible decodes", waited, std::nullopt, "workers; 0 = every decode done before the paint");
  row("the paint itself (and its flush)", paint, paintBare,
      "window; glyphs rasterized (per-thread glyph caches) into the window's own backing store, the pictures' "
      "shown parts converted once");
  row("total to the paint's end", Median(Between(steps, "", "painted")), Median(Between(bare, "", "painted")), "");
  std::vector<double> calculator;
  for (const Sample& run : steps) {
    const auto& at = run.steps.at;
    if (at.count("painted") != 0 && at.count("calculator") != 0) calculator.push_back(at.at("calculator") - at.at("painted"));
  }
  std::printf("    %-44s %7.1f %7s %7s  %s\n", "the calculator form, made after the paint", Median(calculator), "-", "0",
              "window, from the event loop once the card has painted: off the first paint's path");
  const double decodesEnd = Median(Figure(steps, "decodes")), qtEnd = Median(Between(steps, "", "qt"));
  std::printf("    the visible decodes (%.1f ms of work alone) end %.1f ms after the fork; Qt's start ends at %.1f, "
              "the first paint begins at %.1f\n",
              decodeMs, decodesEnd, qtEnd, Median(Between(steps, "", "shown")));
  Floor floor;
  floor.windowOnly = above(load, loadBare) + above(qt, qtBare) + fonts + style + card + above(show, showBare) +
                     above(paint, paintBare);
  // On few cores the decodes' work is shared with the window's thread: where
  // the cores cannot hold both side by side, the part beyond.
  const double window = Median(Between(bare, "", "painted")) + floor.windowOnly;
  if (cores > 0) floor.decodeShare = std::max(0.0, (window + decodeMs) / static_cast<double>(cores) - window);
  return floor;
}

void PrintMemory(const std::vector<Sample>& steps, const std::vector<Sample>& bare) {
  std::printf("  memory, MiB resident after each step (medians):\n");
  const double qtProgram = Median(Resident(steps, "qt")), qtBare = Median(Resident(bare, "qt"));
  std::printf("    Qt started %.1f (bare %.1f); + faces %.1f; + style %.1f; + card form %.1f; "
              "shown %.1f (bare %.1f); + calculator after the paint %.1f\n",
              qtProgram, qtBare, Median(Resident(steps, "fonts")) - qtProgram,
              Median(Resident(steps, "style")) - Median(Resident(steps, "fonts")),
              Median(Resident(steps, "card")) - Median(Resident(steps, "style")), Median(Resident(steps, "shown")),
              Median(Resident(bare, "shown")),
              Median(Resident(steps, "calculator")) - Median(Resident(steps, "painted")));
  PrintMemoryAtPaint(steps, bare);
}

// One pass's verdict, for the table at the end.
struct Result {
  std::string platform;
  long cores;
  double ratio, ofMedians, floor;  // program / (bare + decode): per round, of the medians, at the floor
};
std::vector<Result> results;

// `goal`: what the program may take at most, in bare windows, on this platform.
bool Measure(const char* platform, double goal, int runs, const char* self, const char* earlier) {
  const std::string width = std::to_string(card::CardForm().clientWidth),
                    height = std::to_string(card::CardForm().clientHeight);
  const char* program[] = {kStartupProbeProgram, nullptr};
  const char* bare[] = {kStartupProbeBare, width.c_str(), height.c_str(), nullptr};
  const char* decode[] = {self, "--decode", nullptr};
  const char* steps[] = {kStartupProbeSteps, nullptr};
  const char* compared[] = {earlier, nullptr};
  const char* const* argvs[] = {program, bare, decode, steps, compared};
  const int kinds = earlier != nullptr ? 5 : 4;
  std::array<std::vector<double>, 5> ms, peak;
  std::array<std::vector<Sample>, 5> samples;
  std::vector<double> ratios, againstBare, againstEarlier;
  for (int round = 0; round < runs; ++round) {
    std::array<double, 5> got{};
    for (int k = 0; k < kinds; ++k) {
      const std::size_t which = static_cast<std::size_t>((round + k) % kinds);
      const char* const* argv = argvs[which];
      const std::optional<Sample> s = Run(argv, which == 2);
      if (!s) {
        std::fprintf(stderr, "%s failed (%s)\n", argv[0], platform);
        return false;
      }
      got[which] = s->ms;
      ms[which].push_back(s->ms);
      peak[which].push_back(static_cast<double>(s->peakKiB) / 1024.0);
      samples[which].push_back(*s);
    }
    ratios.push_back(got[0] / (got[1] + got[2]));
    againstBare.push_back(got[0] / got[1]);
    if (earlier != nullptr) againstEarlier.push_back(got[0] / got[4]);
  }
  std::printf("%s, %d runs each, on %ld cores:\n", platform, runs, CoresOwn());
  Print("program", ms[0], peak[0]);
  Print("bare", ms[1], peak[1]);
  Print("decode", ms[2], {});
  Print("steps", ms[3], peak[3]);
  if (earlier != nullptr) {
    Print("earlier", ms[4], peak[4]);
    const Stats e = Summarize(againstEarlier);
    std::printf("  program / earlier: per round median %.2f, IQR %.2f-%.2f\n", e.median, e.p25, e.p75);
  }
  const Stats b = Summarize(againstBare);
  std::printf("  program / bare: %.2f of medians; per round median %.2f, IQR %.2f-%.2f (goal <= %.2f)\n",
              Summarize(ms[0]).median / Summarize(ms[1]).median, b.median, b.p25, b.p75, goal);
  const Stats r = Summarize(ratios);
  std::printf("  program / (bare + decode): %.2f of medians; per round median %.2f, IQR %.2f-%.2f (goal <= 1.05)\n",
              Summarize(ms[0]).median / (Summarize(ms[1]).median + Summarize(ms[2]).median), r.median, r.p25, r.p75);
  const long cores = CoresOwn();
  const Floor floor = PrintBreakdown(samples[3], samples[1], Summarize(ms[2]).median, cores);
  PrintMemory(samples[3], samples[1]);
  const double bareMs = Summarize(ms[1]).median, decodeMs = Summarize(ms[2]).median;
  Result result{platform, cores, r.median, Summarize(ms[0]).median / (bareMs + decodeMs),
                (bareMs + floor.windowOnly + floor.decodeShare) / (bareMs + decodeMs)};
  std::printf("  goal program <= 1.05 x (bare + decode) = %.1f ms: measured %.1f, per round %.2f (%s); floor %.1f ms = "
              "bare %.1f + the card's own work on the window's thread %.1f + the decodes' share of these %ld cores "
              "%.1f = %.2f x (bare + decode)\n",
              1.05 * (bareMs + decodeMs), Summarize(ms[0]).median, r.median, r.median <= 1.05 ? "met" : "missed",
              bareMs + floor.windowOnly + floor.decodeShare, bareMs, floor.windowOnly, cores, floor.decodeShare,
              result.floor);
  results.push_back(result);
  MeasureIdle(platform, runs > 1 ? 3 : 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--decode") == 0) return DecodeVisible();
  int runs = 15;
  // --short: one round, to show that it runs and what it prints.
  if (argc >= 2 && std::strcmp(argv[1], "--short") == 0) {
    runs = 1;
    ++argv;
    --argc;
  }
  std::string platform = "both";
  const char* earlier = nullptr;
  std::string cores = "all", word;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--platform") == 0) platform = argv[i + 1];
    if (std::strcmp(argv[i], "--compare") == 0) earlier = argv[i + 1];
    if (std::strcmp(argv[i], "--cores") == 0) cores = argv[i + 1];
  }
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  self[length] = '\0';
  rusage own{};
  getrusage(RUSAGE_SELF, &own);
  std::printf("(the driver's own peak RSS, a floor under the probes' figures: %.1f MiB)\n",
              static_cast<double>(own.ru_maxrss) / 1024.0);

  // Each pass on the first N of the cores given (taskset), or on all of them.
  cpu_set_t given;
  CPU_ZERO(&given);
  sched_getaffinity(0, sizeof given, &given);
  std::vector<int> passes;
  for (std::istringstream list(cores); std::getline(list, word, ',');) passes.push_back(word == "all" ? 0 : std::atoi(word.c_str()));
  bool ok = true;
  for (const int count : passes) {
    cpu_set_t set;
    CPU_ZERO(&set);
    int taken = 0;
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &given) && (count <= 0 || taken < count)) {
        CPU_SET(cpu, &set);
        ++taken;
      }
    }
    sched_setaffinity(0, sizeof set, &set);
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
  }
  sched_setaffinity(0, sizeof given, &given);
  // The floor is made of medians: it compares with the ratio of the medians.
  std::printf("first paint / (bare + decode), goal <= 1.05:\n  %-12s %5s %9s %10s %7s %s\n", "platform", "cores",
              "per round", "of medians", "floor", "");
  for (const Result& r : results) {
    std::printf("  %-12s %5ld %9.2f %10.2f %7.2f %s\n", r.platform.c_str(), r.cores, r.ratio, r.ofMedians, r.floor,
                r.ratio <= 1.05 ? "met" : (r.floor > 1.05 ? "missed: the floor is above the goal" : "missed"));
  }
  return ok ? 0 : 1;
}
