/*
 * Turns the command-line arguments into an Options value, starting from the defaults and
 * overwriting them flag by flag. A value may follow its flag as the next argument or after '='.
 * Bad input ends parsing with std::invalid_argument, and when a flag is repeated the last one
 * wins.
 */
#include "options.h"

#include <charconv>
#include <stdexcept>

namespace devbackend {

const char* const kUsage =
    "usage: zolt-devbackend [--port N] [--host ADDR] [--api-key KEY] [--media-dir DIR]\n"
    "                       [--state FILE] [--exercise-seconds N] [--fixtures-dir DIR]\n"
    "  --port N              port to listen on (default 8787; 0 picks a free port)\n"
    "  --host ADDR           address to bind (default 127.0.0.1)\n"
    "  --api-key KEY         key expected in 'authorization: Apikey KEY' (default devkey)\n"
    "  --media-dir DIR       folder served under /media/ (default: the repository's devbackend/media)\n"
    "  --state FILE          keep submitted assessment values in FILE across runs\n"
    "  --exercise-seconds N  every exercise lasts N seconds (0..3600)\n"
    "  --fixtures-dir DIR    fixture JSON files (default: the repository's devbackend/fixtures)\n"
    "Prints one line {\"listening\":\"http://HOST:PORT\"} when ready; stops on SIGTERM or SIGINT.\n";

namespace {

// Accepts only text that is a number from end to end and lies within min and max, both inclusive;
// "80x" is refused.
int64_t parseInt(const std::string& flag, const std::string& text, int64_t min, int64_t max) {
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty() || v < min || v > max) {
    throw std::invalid_argument(flag + " needs a whole number from " + std::to_string(min) + " to " +
                                std::to_string(max) + ", not '" + text + "'");
  }
  return v;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  o.mediaDir = ZOLT_DEVBACKEND_MEDIA_DIR;
  o.fixturesDir = ZOLT_DEVBACKEND_FIXTURES_DIR;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so "--state=a=b" gives the value "a=b". Cutting the value off
    // here also keeps it out of the unknown-flag message below.
    if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after the help flag, so a bad argument later in the line still throws.
      o.help = true;
      continue;
    }
    // Call this at most once per flag: without an inline value it moves i forward, so that the
    // loop does not read the value as a flag. The next argument is taken even if it begins with
    // "--".
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
      return args[++i];
    };
    if (flag == "--port") {
      o.port = static_cast<int>(parseInt(flag, value(), 0, 65535));
    } else if (flag == "--host") {
      o.host = value();
      if (o.host.empty()) throw std::invalid_argument("--host needs an address");
    } else if (flag == "--api-key") {
      o.apiKey = value();
      if (o.apiKey.empty()) throw std::invalid_argument("--api-key needs a non-empty key");
    } else if (flag == "--media-dir") {
      o.mediaDir = value();
    } else if (flag == "--fixtures-dir") {
      o.fixturesDir = value();
    } else if (flag == "--state") {
      o.stateFile = value();
      if (o.stateFile->empty()) throw std::invalid_argument("--state needs a file name");
    } else if (flag == "--exercise-seconds") {
      o.exerciseSeconds = parseInt(flag, value(), 0, 3600);
    } else {
      // Name a flag, but never echo a stray value: it might be a key.
      if (flag.rfind("--", 0) == 0) throw std::invalid_argument("unknown flag '" + flag + "'");
      throw std::invalid_argument("unexpected argument at position " + std::to_string(i + 1));
    }
  }
  return o;
}

}  // namespace devbackend
