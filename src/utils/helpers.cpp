/*
 * Shapes display texts: letter case, minutes, joined lists and instruction texts split into styled
 * runs. toTitleCase() cuts out the words and hands each to toCapitalized(). generateListText()
 * gets its pieces from controlledSplit() and puts the side runs where the marker stood; both
 * search for the same constant, so they agree on what a marker is.
 */
#include "utils/helpers.h"

#include <string_view>

#include <QString>

namespace zolt {

namespace {

constexpr std::string_view kSideMarker = "{side}";

bool containsSideMarker(const std::string& text) { return text.find(kSideMarker) != std::string::npos; }

void appendSideRuns(std::vector<TextRun>& runs, const std::string& side) {
  // The spaces are part of the runs: side "Left" adds " Left" and " Side", which read " Left Side"
  // when joined.
  runs.push_back({" " + side, true});
  runs.push_back({" Side", false});
}

}  // namespace

std::string toCapitalized(const std::string& text) {
  if (text.empty()) {
    return {};
  }
  const QString unicode = QString::fromStdString(text);
  // A character outside the basic plane takes two UTF-16 units; keep them together.
  const qsizetype firstLength = unicode.at(0).isHighSurrogate() && unicode.size() > 1 ? 2 : 1;
  const QString capitalized = unicode.first(firstLength).toUpper() + unicode.sliced(firstLength).toLower();
  return capitalized.toStdString();
}

std::string toTitleCase(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  std::string word;
  bool previousWasSpace = false;
  // A space ends a word only when no space came just before it. Leading and trailing runs shrink
  // to one space too: "  leg   day " gives " Leg Day ".
  for (const char c : text) {
    if (c != ' ') {
      word.push_back(c);
      previousWasSpace = false;
      continue;
    }
    if (!previousWasSpace) {
      result += toCapitalized(word) + ' ';
      word.clear();
    }
    previousWasSpace = true;
  }
  return result + toCapitalized(word);
}

std::vector<std::string> controlledSplit(const std::string& text) {
  const std::size_t marker = text.find(kSideMarker);
  if (marker == std::string::npos) {
    return {text};
  }
  return {text.substr(0, marker), std::string(kSideMarker), text.substr(marker + kSideMarker.size())};
}

std::string toTotalMinutesFormat(std::int64_t seconds) { return std::to_string(seconds / 60); }

std::string addBreakLinesToList(const std::vector<std::string>& texts) {
  if (texts.empty()) {
    return "None";
  }
  std::string joined = texts.front();
  for (auto it = texts.begin() + 1; it != texts.end(); ++it) {
    joined += '\n';
    joined += *it;
  }
  return joined;
}

std::vector<TextRun> generateListText(const std::string& side, bool bilateral, const std::string& text) {
  std::vector<TextRun> runs;
  if (!containsSideMarker(text)) {
    // The bilateral flag counts only here; a text with a marker gets its side runs either way.
    runs.push_back({text, false});
    if (bilateral) {
      appendSideRuns(runs, side);
    }
    return runs;
  }
  // Only the first marker splits; a later piece that still holds a marker is replaced whole.
  for (const std::string& piece : controlledSplit(text)) {
    // A marker at the start or end of the text leaves an empty piece, which would become an empty
    // run.
    if (piece.empty()) {
      continue;
    }
    if (containsSideMarker(piece)) {
      appendSideRuns(runs, side);
    } else {
      runs.push_back({piece, false});
    }
  }
  return runs;
}

}  // namespace zolt
