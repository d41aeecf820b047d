#pragma once

#include <string>
#include <vector>

#include "runtime/record.h"

namespace zolt {

// One entry of the dashboard: what it says, its icon and the page it opens.
struct ListTileData {
  std::string title;
  std::string subtitle;
  std::string iconAsset;
  std::string route;

  bool operator==(const ListTileData&) const = default;
  std::size_t hash() const { return hashFields(title, subtitle, iconAsset, route); }
  std::string toString() const {
    return recordText("ListTileData", "title", title, "subtitle", subtitle, "iconAsset", iconAsset, "route", route);
  }
};

// The dashboard's five entries, in order.
const std::vector<ListTileData>& dashboardEntries();

}  // namespace zolt
