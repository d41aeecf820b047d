#pragma once

// What the kernel counts for a running process, read from /proc: CPU time of all its threads,
// resident memory now and at its peak, and how often each thread woke up (every context switch
// of a thread ends one of its sleeps or preemptions).
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <QDir>
#include <QString>

struct ProcessStats {
  double cpuSeconds = -1;  // user + system, all threads
  double uiThreadCpuSeconds = -1;  // user + system, the main thread
  double rssMiB = -1;
  double peakRssMiB = -1;
  long long switches = 0;  // voluntary + involuntary, all threads
  std::map<std::string, long long> switchesByThread;  // by thread name, summed over same-named threads

  // User + system time in a stat file of /proc (a process's or a thread's).
  static double cpuSecondsOf(const std::string& statFile) {
    std::ifstream in(statFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold spaces.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0;
    for (int index = 3; fields >> field; ++index) {
      if (index == 14) utime = std::stod(field);
      if (index == 15) return (utime + std::stod(field)) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
  }

  static ProcessStats of(long long pid) {
    ProcessStats stats;
    const std::string base = "/proc/" + std::to_string(pid);
    stats.cpuSeconds = cpuSecondsOf(base + "/stat");
    // The thread whose id is the process's: the UI thread.
    stats.uiThreadCpuSeconds = cpuSecondsOf(base + "/task/" + std::to_string(pid) + "/stat");
    {
      std::ifstream in(base + "/status");
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) stats.rssMiB = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) stats.peakRssMiB = std::stod(line.substr(6)) / 1024.0;
      }
    }
    const QStringList tasks = QDir(QString::fromStdString(base + "/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
      std::ifstream in(base + "/task/" + task.toStdString() + "/status");
      std::string name;
      long long count = 0;
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("Name:", 0) == 0) name = line.substr(line.find_first_not_of(" \t", 5));
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) count += std::stoll(line.substr(24));
        if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) count += std::stoll(line.substr(27));
      }
      stats.switches += count;
      stats.switchesByThread[name] += count;
    }
    return stats;
  }
};
