// zolt-devbackend: a local backend that speaks the module's REST API with fixture data and media.
// See devbackend/README.md.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

#include "api_server.h"
#include "catalogue.h"
#include "options.h"
#include "user_store.h"

int main(int argc, char** argv) {
  using namespace devbackend;

  // SIGINT and SIGTERM are taken by sigwait below; block them before any thread starts so that no
  // server thread receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  Options options;
  try {
    options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "zolt-devbackend: " << e.what() << "\n" << kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }

  try {
    const Catalogue catalogue = Catalogue::load(options.fixturesDir);
    UserStore store(options.stateFile);
    store.loadOrSeed(catalogue);

    std::error_code ec;
    if (!std::filesystem::is_directory(options.mediaDir, ec)) {
      std::cerr << "zolt-devbackend: warning: no media folder at " << options.mediaDir.string()
                << "; /media/ answers 404 (run scripts/gen-media)\n";
    }
    ApiServer server(options, catalogue, store);
    if (server.bind() < 0) {
      std::cerr << "zolt-devbackend: cannot listen on " << options.host << ":" << options.port << "\n";
      return 1;
    }
    std::cout << "{\"listening\":\"" << server.baseUrl() << "\"}" << std::endl;

    const pthread_t mainThread = pthread_self();
    bool served = true;
    std::thread serving([&] {
      served = server.listen();
      pthread_kill(mainThread, SIGTERM);  // wake the main thread if serving ends by itself
    });
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    server.stop();
    serving.join();
    if (!served) {
      std::cerr << "zolt-devbackend: the server stopped unexpectedly\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "zolt-devbackend: " << e.what() << "\n";
    return 1;
  }
}
