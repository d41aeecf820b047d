#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "utils/text_run.h"

namespace zolt {

// Texts are UTF-8. Case changes work on whole characters, so non-ASCII letters survive intact.

// "" for "", otherwise the first character upper-cased and the rest lower-cased.
std::string toCapitalized(const std::string& text);

// Collapses runs of spaces to one, then capitalises every space-separated word.
std::string toTitleCase(const std::string& text);

// Splits at the first "{side}" marker into {before, "{side}", after}; without a marker {text}.
std::vector<std::string> controlledSplit(const std::string& text);

// Whole minutes of a duration in seconds, truncated, in decimal.
std::string toTotalMinutesFormat(std::int64_t seconds);

// "None" for an empty list, otherwise the texts one per line.
std::string addBreakLinesToList(const std::vector<std::string>& texts);

// The runs of an instruction text for one side of the body: the "{side}" marker, or the end of a
// bilateral text without a marker, becomes " <side>" (highlighted) followed by " Side".
std::vector<TextRun> generateListText(const std::string& side, bool bilateral, const std::string& text);

// True when some element of the first list equals some element of the second.
template <typename T, typename U>
requires std::equality_comparable_with<const T&, const U&>
bool elementsAppearInBothList(const std::vector<T>& first, const std::vector<U>& second) {
  return std::ranges::any_of(first, [&second](const T& element) {
    return std::ranges::any_of(second, [&element](const U& other) { return element == other; });
  });
}

}  // namespace zolt
