// Plays seeded random mouse, key and menu events into the real editor's main window, offscreen,
// and fails on a crash, a sanitizer report or an event loop that stops answering.
//
//   random_input [--seconds S] [--events N] [--seed X] [--watchdog W] [CORPUS...]
//
// First every seed file of each CORPUS folder (or a seed file named directly) is played; a seed
// file holds the seed and the number of events, "SEED EVENTS". Then new seeds from X up (from the
// clock without --seed), each of N events (2000), until S seconds (0) have passed since the start.
// An event loop that does not answer for W seconds (30) ends the program with its stack. The seed
// of a failed run is the last one printed: keep it in the corpus as a seed file.
#include "EditorApplication.h"
#include "RandomRun.h"
#include "TempFolder.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <execinfo.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pthread.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

struct Seed {
  uint32_t Value = 0;
  int Events = 0;
};

struct Options {
  double Seconds = 0;
  int Events = 2000;
  std::optional<uint32_t> Seed;
  int Watchdog = 30;
  std::vector<std::string> Corpus;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: random_input [--seconds S] [--events N] [--seed X] [--watchdog W] [CORPUS...]\n");
  std::exit(2);
}

Options ReadOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool valued = a == "--seconds" || a == "--events" || a == "--seed" || a == "--watchdog";
    if (valued && i + 1 >= argc) Usage();
    if (a == "--seconds") o.Seconds = std::atof(argv[++i]);
    else if (a == "--events") o.Events = std::atoi(argv[++i]);
    else if (a == "--seed") o.Seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--watchdog") o.Watchdog = std::atoi(argv[++i]);
    else if (a.rfind("--", 0) == 0) Usage();
    else o.Corpus.push_back(a);
  }
  return o;
}

// The seed files below each corpus path, in name order.
std::vector<Seed> ReadCorpus(const std::vector<std::string>& paths) {
  std::vector<Seed> seeds;
  for (const std::string& path : paths) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      Seed seed;
      if (!(std::ifstream(file) >> seed.Value >> seed.Events)) {
        std::fprintf(stderr, "random_input: %s is not a seed file (\"SEED EVENTS\")\n", file.c_str());
        std::exit(2);
      }
      seeds.push_back(seed);
    }
  }
  return seeds;
}

// The main thread's stack, written from a signal handler when the watchdog finds it stuck.
void PrintStackAndEnd(int) {
  if (__sanitizer_print_stack_trace) {
    __sanitizer_print_stack_trace();
  } else {
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
  }
  _exit(3);
}

// A timer of the main thread's event loop beats; a thread of its own checks the beats.
class Watchdog {
public:
  std::atomic<uint32_t> Seed{0};
  std::atomic<int> Step{0};

  explicit Watchdog(int seconds) : FLimitMs(seconds * 1000LL), FMain(pthread_self()) {
    Beat();
    std::signal(SIGUSR1, PrintStackAndEnd);
    FThread = std::thread([this] { Watch(); });
  }
  ~Watchdog() {
    FStop = true;
    FThread.join();
  }
  void Beat() { FLastBeat = NowMs(); }

private:
  static long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Watch() {
    while (!FStop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (NowMs() - FLastBeat <= FLimitMs) continue;
      std::fprintf(stderr, "random_input: FAILED: the event loop did not answer for %lld s (seed %u, event %d)\n",
                   FLimitMs / 1000, Seed.load(), Step.load());
      pthread_kill(FMain, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::seconds(5));
      _exit(3);
    }
  }

  const long long FLimitMs;
  const pthread_t FMain;
  std::atomic<long long> FLastBeat{0};
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

// Links the About box shows would start a browser or a mail program.
class IgnoredUrls : public QObject {
  Q_OBJECT
public:
  static constexpr const char* Schemes[] = {"http", "https", "mailto", "file"};
  IgnoredUrls() {
    for (const char* scheme : Schemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~IgnoredUrls() override {
    for (const char* scheme : Schemes) QDesktopServices::unsetUrlHandler(scheme);
  }
public slots:
  void Open(const QUrl&) {}
};

// Each of Qt's warnings once: the offscreen platform repeats its own at every window.
void WarnOnce(QtMsgType type, const QMessageLogContext&, const QString& text) {
  static std::set<QString> said;
  if (type == QtCriticalMsg || type == QtFatalMsg || said.insert(text).second)
    std::fprintf(stderr, "Qt: %s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  std::vector<Seed> seeds = ReadCorpus(options.Corpus);
  if (options.Seed && options.Seconds <= 0) seeds.push_back({*options.Seed, options.Events});
  // A stuck run ends with its stack, not with a core file in the working folder.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);

  qputenv("QT_QPA_PLATFORM", "offscreen");
  EditorApplication app(argc, argv);
  // File, Exit ends a run, not the program.
  QApplication::setQuitOnLastWindowClosed(false);
  qInstallMessageHandler(WarnOnce);
  const IgnoredUrls urls;
  TempFolder root;
  // Relative names and the dialogs' first folders stay inside the driver's own folder.
  std::filesystem::current_path(root.Root());

  Watchdog watchdog(options.Watchdog);
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] { watchdog.Beat(); });
  heartbeat.start(100);

  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  uint32_t next = options.Seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
  std::printf("random_input: new seeds from %u\n", next);
  int runs = 0;
  long long events = 0;
  for (size_t i = 0; i < seeds.size() || elapsed() < options.Seconds; ++i) {
    const Seed seed = i < seeds.size() ? seeds[i] : Seed{next++, options.Events};
    std::printf("seed %u: %d events\n", seed.Value, seed.Events);
    std::fflush(stdout);
    watchdog.Seed = seed.Value;
    watchdog.Beat();
    const std::filesystem::path folder = root.Root() / ("run" + std::to_string(runs));
    const int played = PlayRandomRun(seed.Value, seed.Events, folder, watchdog.Step);
    std::filesystem::remove_all(folder);
    if (played < seed.Events) std::printf("seed %u: the main window closed after %d events\n", seed.Value, played);
    ++runs;
    events += played;
  }
  std::printf("random_input: %d runs, %lld events in %.0f s, no failure\n", runs, events, elapsed());
  return 0;
}

#include "random_input.moc"
