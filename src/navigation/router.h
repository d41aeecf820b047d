#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zolt {

// One route of the table: a path pattern ("/assessment/:assessmentId") and its name.
struct RouteDefinition {
  std::string path;
  std::string name;
  // The page's QML file, relative to the module's QML root; empty while the route has no page
  // (the not-found page shows).
  std::string page;
  bool operator==(const RouteDefinition&) const = default;
};

// A page on the stack: where it is, which route it matched (empty name: no route matched), its
// path parameters and the extra value it was pushed with.
struct RoutePage {
  std::uint64_t key = 0;
  std::string location;
  std::string routePath;
  std::string routeName;
  std::map<std::string, std::string> params;
  std::any extra;
};

// The page stack driven by paths. Mutating operations tell the listeners what happened, so a
// view can mirror the stack.
class Router {
 public:
  enum class Change { push, pop, replace };
  using Listener = std::function<void(Change change, const RoutePage* page)>;

  Router(std::vector<RouteDefinition> routes, const std::string& initialLocation);

  void push(const std::string& location, std::any extra = {});
  // Pops the top page; at the bottom of the stack it does nothing.
  void pop();
  void pushReplacement(const std::string& location, std::any extra = {});
  bool canPop() const { return stack_.size() > 1; }
  const std::string& currentLocation() const { return stack_.back().location; }
  const RoutePage& top() const { return stack_.back(); }
  const std::vector<RoutePage>& stack() const { return stack_; }
  const std::vector<RouteDefinition>& routes() const { return routes_; }

  std::uint64_t addListener(Listener listener);
  void removeListener(std::uint64_t id);

  // The route of a location and its parameters; nullopt when no route matches.
  static std::optional<RoutePage> match(const std::vector<RouteDefinition>& routes, const std::string& location);

 private:
  RoutePage makePage(const std::string& location, std::any extra);
  void notify(Change change, const RoutePage* page);

  std::vector<RouteDefinition> routes_;
  std::vector<RoutePage> stack_;
  std::uint64_t nextKey_ = 1;
  std::uint64_t nextListenerId_ = 1;
  std::vector<std::pair<std::uint64_t, Listener>> listeners_;
};

}  // namespace zolt
