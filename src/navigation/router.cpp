/*
 * Turns path strings into RoutePage entries and keeps them in a stack that drives the view. The
 * stack holds at least one page at all times: the constructor puts in the first, pop() refuses to
 * remove the last and pushReplacement() overwrites the top. Each change edits the stack first and
 * then tells the listeners, so they already see the new top.
 */
#include "navigation/router.h"

#include <algorithm>

namespace zolt {

namespace {
// Empty pieces are dropped: "/a//b/" and "a/b" both give {"a", "b"}, and "/" gives no segments.
std::vector<std::string> segments(const std::string& path) {
  std::vector<std::string> out;
  std::string current;
  for (char c : path) {
    if (c == '/') {
      if (!current.empty()) out.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before the next segment is
      // collected.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

std::string withoutQuery(const std::string& location) { return location.substr(0, location.find_first_of("?#")); }
}  // namespace

Router::Router(std::vector<RouteDefinition> routes, const std::string& initialLocation) : routes_(std::move(routes)) {
  stack_.push_back(makePage(initialLocation, {}));
}

// The first match in table order wins, so a literal route must stand before a pattern that would
// also fit it. "/assessment/7?x=1" against "/assessment/:assessmentId" compares two segments with
// two and gives params {assessmentId: "7"}; the value is taken as written, with no
// percent-decoding.
std::optional<RoutePage> Router::match(const std::vector<RouteDefinition>& routes, const std::string& location) {
  const auto wanted = segments(withoutQuery(location));
  for (const auto& route : routes) {
    const auto pattern = segments(route.path);
    if (pattern.size() != wanted.size()) continue;
    // Made anew for each route, so parameters caught by a route that fails later do not leak into
    // the next one.
    RoutePage page;
    bool matches = true;
    for (std::size_t i = 0; i < pattern.size() && matches; ++i) {
      if (pattern[i].starts_with(':')) {
        page.params[pattern[i].substr(1)] = wanted[i];
      } else {
        matches = pattern[i] == wanted[i];
      }
    }
    if (!matches) continue;
    page.location = location;
    page.routePath = route.path;
    page.routeName = route.name;
    return page;
  }
  return std::nullopt;
}

// A location that no route matches still gives a page, with empty route fields. The key is new on
// each call, so two pages at the same location can be told apart.
RoutePage Router::makePage(const std::string& location, std::any extra) {
  RoutePage page = match(routes_, location).value_or(RoutePage{});
  page.location = location;
  page.key = nextKey_++;
  page.extra = std::move(extra);
  return page;
}

void Router::push(const std::string& location, std::any extra) {
  stack_.push_back(makePage(location, std::move(extra)));
  notify(Change::push, &stack_.back());
}

void Router::pop() {
  if (!canPop()) return;
  stack_.pop_back();
  // Listeners get the page that is now on top, not the one removed.
  notify(Change::pop, &stack_.back());
}

void Router::pushReplacement(const std::string& location, std::any extra) {
  stack_.back() = makePage(location, std::move(extra));
  notify(Change::replace, &stack_.back());
}

std::uint64_t Router::addListener(Listener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Router::removeListener(std::uint64_t id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Router::notify(Change change, const RoutePage* page) {
  // Iterating over a copy lets a listener add or remove listeners while it runs; one removed
  // during the round is still called in that round.
  const auto snapshot = listeners_;
  for (const auto& [id, listener] : snapshot) listener(change, page);
}

}  // namespace zolt
