/*
 * Prints each playback event as one JSON line: a wake lock change in a short form of its own,
 * anything else as a cue or state with the details it carries.
 */
#include "trace_printer.h"

#include "host_output.h"

namespace zolt {

void TracePrinter::onPlaybackEvent(const PlaybackEvent& event) {
  nlohmann::ordered_json line;
  if (event.kind == PlaybackEvent::Kind::wakeLock) {
    line["trace"] = "wakeLock";
    line["t"] = started_.elapsed();
    line["held"] = event.held.value_or(false);
    printLine(line);
    return;
  }
  const bool cue = event.kind == PlaybackEvent::Kind::cue;
  line["trace"] = cue ? "cue" : "state";
  line["t"] = started_.elapsed();
  line["engine"] = event.engine;
  line[cue ? "cue" : "state"] = event.name;
  // An absent detail leaves its key out instead of printing null.
  if (event.block) line["block"] = *event.block;
  if (event.blockNumber) line["blockNumber"] = *event.blockNumber;
  if (event.exercise) line["exercise"] = *event.exercise;
  if (event.move) line["move"] = *event.move;
  if (event.of) line["of"] = *event.of;
  printLine(line);
}

}  // namespace zolt
