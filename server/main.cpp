// tierlands-server: serves the web API, or runs one operator command on its storage.
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/backup_commands.h"
#include "server/http/access_log.h"
#include "server/http/http_server.h"
#include "server/metrics/metrics_endpoint.h"
#include "server/heap_trimmer.h"
#include "server/http/web_files.h"
#include "server/operator_commands.h"
#include "server/routes/account_routes.h"
#include "server/routes/api_router.h"
#include "server/routes/catalogue_file.h"
#include "server/security/api_key_file.h"
#include "server/server_options.h"
#include "server/storage/cached_storage.h"
#include "server/storage/open_account_storage.h"
#include "server/storage/open_storage.h"

namespace {

// Thousands of keep-alive connections need as many descriptors: take what the system allows.
void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// The cores this process may run on: a container or a taskset mask gives fewer than the machine has.
int UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Every save allocates and frees its 40 KB body and the parse of it. glibc hands the free top of a thread's
// heap back to the system once it passes 128 KB, and the next save takes it again; each hand-back stops
// every core running one of the server's threads to forget the pages (a third of the time of a changed save
// went there). Freed memory up to this much per heap is kept for the next saves instead, until the
// HeapTrimmer hands it back.
constexpr int KeptFreeHeapBytes = 64 << 20;
// And a heap grows by as much at a time (address space only, until it is used). Each growth (brk, mprotect)
// waits for the process's memory-map lock, which every passphrase hash holds for milliseconds as libsodium
// maps and unmaps its 64 MiB: in small steps, saves queued behind the hashes (changed saves' p99 of 100 to
// 220 ms during a sign-in flood, against 4 to 6 ms so).
constexpr int HeapGrowthBytes = 64 << 20;

int Serve(const server::ServerOptions& options) {
  mallopt(M_TRIM_THRESHOLD, KeptFreeHeapBytes);
  mallopt(M_TOP_PAD, HeapGrowthBytes);
  base::Result<std::string> catalogue = server::LoadCatalogue(options.Catalogue);
  if (!catalogue) {
    std::fprintf(stderr, "tierlands-server: %s\n", catalogue.Error().Message.c_str());
    return 1;
  }
  std::filesystem::create_directories(options.DataDir);
  const auto serving = server::MarkServing(options);  // a restore refuses while it is held
  const auto apiKey = server::LoadOrCreateApiKey(options.ApiKeyFile);

  const int threads = options.Threads > 0 ? options.Threads : UsableCores();
  const int workers = std::clamp(threads * 8, 16, 128);
  const std::chrono::milliseconds storageWait(options.StorageWaitMs);
  // Counted into by every piece below, so it outlives them all; none when metrics are off.
  const auto metrics = options.MetricsPort ? std::make_unique<server::ServerMetrics>() : nullptr;
  server::RecordCache recordCache(options.RecordCacheMiB << 20);  // the storage tells it of changes: outlives it
  auto backend =
      server::OpenStorage(options.Storage, options.DataDir, static_cast<size_t>(workers), storageWait, metrics.get());
  server::CachedStorage storage(*backend, recordCache);
  // Its tasks end before Run returns (HttpServer drains it), so it may outlive what they use.
  server::StorageExecutor storageThreads(static_cast<size_t>(workers), storageWait, metrics.get());

  server::ApiSettings settings;
  settings.ApiKey = apiKey.Value;
  settings.Catalogue = std::move(catalogue.Value());
  settings.LastVersion = options.LastVersion;
  settings.SavesPerSecond = options.SavesPerSecond;
  settings.SaveBurst = options.SavesPerSecond * 3;
  settings.FirstContacts = options.FirstContacts;
  settings.Metrics = metrics.get();
  settings.LargeRecords = options.LargeRecords;
  auto accounts = server::OpenAccountStorage(options.Storage, options.DataDir, storageWait);
  // Passphrase hashes on threads of their own, so a burst of sign-ins never holds the storage threads.
  server::StorageExecutor passphraseThreads(server::AccountRoutes::HashingThreads, storageWait, nullptr,
                                            server::AccountRoutes::HashingQueue);
  server::AccountRoutes accountRoutes(storage, *accounts,
                                      server::AccountTokens::FromKeyFile(options.DataDir / "account-key"),
                                      passphraseThreads, [] { return static_cast<int64_t>(std::time(nullptr)); },
                                      [] {
                                        return std::chrono::duration<double>(
                                                   std::chrono::steady_clock::now().time_since_epoch())
                                            .count();
                                      },
                                      &recordCache, metrics.get());
  settings.AccountRoute = [&accountRoutes](const server::HttpRequest& request, std::string_view action,
                                           bool mayUseStorage) {
    return accountRoutes.Handle(request, action, mayUseStorage);
  };
  server::ApiRouter router(storage, settings, &recordCache);

  std::FILE* logFile = nullptr;
  if (options.AccessLog != "-" && options.AccessLog != "off") {
    logFile = std::fopen(options.AccessLog.c_str(), "a");
    if (!logFile) throw std::runtime_error("--access-log: cannot open " + options.AccessLog + " for appending");
  }
  std::optional<server::AccessLog> log;
  if (options.AccessLog != "off") log.emplace(logFile ? logFile : stdout);  // under systemd, the journal

  RaiseDescriptorLimit();
  server::HttpServerOptions http;
  http.Host = options.Host;
  http.Port = options.Port;
  http.NetworkThreads = threads;
  http.Metrics = metrics.get();
  std::error_code noFolder;
  if (options.WebRoot && !std::filesystem::is_directory(*options.WebRoot, noFolder)) {
    std::fprintf(stderr, "tierlands-server: --web-root %s is not a folder\n", options.WebRoot->c_str());
    return 1;
  }
  std::optional<server::WebFiles> webFiles;
  if (options.WebRoot) webFiles.emplace(*options.WebRoot);
  http.TrustedProxies = options.TrustedProxies;
  server::HttpServer httpServer(
      http,
      [&router, &webFiles](const server::HttpRequest& request) {
        if (webFiles) {
          if (std::optional<server::HttpResponse> file = webFiles->Answer(request)) return file;
        }
        return router.AnswerWithoutStorage(request);
      },
      [&router](const server::HttpRequest& request) { return router.Handle(request); }, storageThreads,
      log ? &*log : nullptr);

  std::printf("tierlands-server: API key in %s%s\n", options.ApiKeyFile.c_str(), apiKey.Created ? " (new)" : "");
  std::optional<server::MetricsEndpoint> metricsEndpoint;
  if (metrics) {
    metricsEndpoint.emplace(options.MetricsHost, *options.MetricsPort, *metrics);
    std::printf("tierlands-server: metrics on %s:%u/metrics\n", options.MetricsHost.c_str(),
                static_cast<unsigned>(metricsEndpoint->Port()));
  }
  std::printf("tierlands-server: listening on %s:%u\n", options.Host.c_str(), static_cast<unsigned>(httpServer.Port()));
  std::fflush(stdout);
  server::HeapTrimmer trimmer;
  std::jthread trimming([&trimmer](std::stop_token stop) { trimmer.Run(stop); });
  httpServer.Run();
  router.DrainQueuedSaves();  // the writer answers them on the server's connections: ended before they go
  passphraseThreads.Drain();  // its answers go to the server's connections: finished before they go
  log.reset();
  if (logFile) std::fclose(logFile);
  std::printf("tierlands-server: stopped\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto parsed = server::ParseServerOptions(arguments, [](const char* name) { return std::getenv(name); });
  if (!parsed) {
    std::fprintf(stderr, "tierlands-server: %s\n", parsed.Error().Message.c_str());
    return 2;
  }
  const auto& options = parsed.Value();
  if (options.Help) {
    std::fputs(server::ServerHelpText().c_str(), stdout);
    return 0;
  }
  // Records hold e-mail addresses and sign-in tokens: every file the server makes is its owner's alone.
  umask(077);
  try {
    if (server::IsBackupCommand(options.Command)) return server::RunBackupCommand(options.Command, options, std::cerr);
    if (!options.Command.empty()) {
      if (options.Storage.empty()) std::filesystem::create_directories(options.DataDir);
      auto storage =
          server::OpenStorage(options.Storage, options.DataDir, 1, std::chrono::milliseconds(options.StorageWaitMs));
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      return server::RunOperatorCommand(options.Command, *storage,
                                        std::chrono::duration_cast<std::chrono::seconds>(now).count(), std::cout,
                                        std::cerr);
    }
    return Serve(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tierlands-server: %s\n", error.what());
    return 1;
  }
}
