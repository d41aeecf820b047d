/*
 * Holds the users' values in one map under a mutex and mirrors it to an optional JSON state file.
 * loadOrSeed fills the map from that file or from the catalogue and must run before add, which
 * continues from the id counters set there. add changes memory first, then has saveLocked write
 * the whole map again, and puts the old state back if that throws. valuesOf returns a copy, so a
 * caller holds nothing that a later add could change.
 */
#include "user_store.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "clock.h"
#include "json.h"

namespace devbackend {
namespace {

Json optionalText(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

// A missing key and a JSON null both mean no value; anything else that is not text throws, which
// loadOrSeed reports as a state file error.
std::optional<std::string> readOptionalText(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::optional<std::string> StoredValue::wireValue() const {
  if (!isBilateral) return value;
  // Without a left value there is nothing to send, even when a right value is present.
  if (!leftValue) return std::nullopt;
  return rightValue ? *leftValue + "/" + *rightValue : *leftValue;
}

void UserStore::loadOrSeed(const Catalogue& catalogue) {
  std::lock_guard lock(mutex_);
  if (stateFile_ && std::filesystem::exists(*stateFile_)) {
    std::ifstream in(*stateFile_);
    if (!in) throw std::runtime_error("cannot read state file " + stateFile_->string());
    try {
      const Json j = Json::parse(in);
      // The counters come from the file too; restarting them at their defaults would hand out ids
      // that stored records already have.
      nextValueId_ = j.at("next_value_id").get<int64_t>();
      nextZoltUserId_ = j.at("next_zolt_user_id").get<int64_t>();
      for (const auto& [user, u] : j.at("users").items()) {
        UserValues uv;
        uv.zoltUserId = u.at("zolt_user_id").get<int64_t>();
        for (const auto& v : u.at("values")) {
          StoredValue s;
          s.id = v.at("id").get<int64_t>();
          s.assessmentId = v.at("assessment_id").get<int64_t>();
          s.isBilateral = v.at("is_bilateral").get<bool>();
          s.value = readOptionalText(v, "value");
          s.leftValue = readOptionalText(v, "left_value");
          s.rightValue = readOptionalText(v, "right_value");
          s.createdAt = v.at("created_at").get<std::string>();
          s.updatedAt = v.at("updated_at").get<std::string>();
          uv.values.push_back(std::move(s));
        }
        users_[user] = std::move(uv);
      }
    } catch (const Json::exception& e) {
      throw std::runtime_error("state file " + stateFile_->string() + ": " + e.what());
    }
    return;
  }
  // Seeded values stay in memory only: the state file first appears when add saves, and from then
  // on the seeds are read back from it.
  const std::string now = isoNow();
  for (const auto& [user, seeds] : catalogue.seedValues) {
    auto& uv = users_[user];
    uv.zoltUserId = nextZoltUserId_++;
    for (const auto& seed : seeds) {
      StoredValue s;
      s.id = nextValueId_++;
      s.assessmentId = seed.assessmentId;
      s.isBilateral = catalogue.assessment(seed.assessmentId)->isBilateral;
      s.value = seed.value;
      s.leftValue = seed.leftValue;
      s.rightValue = seed.rightValue;
      s.createdAt = s.updatedAt = now;
      uv.values.push_back(std::move(s));
    }
  }
}

UserValues UserStore::valuesOf(const std::string& user) const {
  std::lock_guard lock(mutex_);
  auto it = users_.find(user);
  return it == users_.end() ? UserValues{} : it->second;
}

std::vector<StoredValue> UserStore::add(const std::string& user, std::vector<StoredValue> values) {
  std::lock_guard lock(mutex_);
  // The copies are taken before users_[user], which may create the user, so a failed save also
  // removes a new user.
  const auto usersBefore = users_;
  const auto nextValueIdBefore = nextValueId_;
  const auto nextZoltUserIdBefore = nextZoltUserId_;
  auto& uv = users_[user];
  // Zero marks an entry that users_[user] has just created; a known user keeps the number given
  // earlier.
  if (uv.zoltUserId == 0) uv.zoltUserId = nextZoltUserId_++;
  const std::string now = isoNow();
  for (auto& v : values) {
    v.id = nextValueId_++;
    v.createdAt = v.updatedAt = now;
    // Copied, not moved, because the same records are returned with their new ids and times.
    uv.values.push_back(v);
  }
  try {
    saveLocked();
  } catch (...) {
    users_ = usersBefore;
    nextValueId_ = nextValueIdBefore;
    nextZoltUserId_ = nextZoltUserIdBefore;
    throw;
  }
  return values;
}

// The caller must hold mutex_; it is not recursive, so locking it again here would hang.
void UserStore::saveLocked() const {
  if (!stateFile_) return;
  Json j;
  j["version"] = 1;
  j["next_value_id"] = nextValueId_;
  j["next_zolt_user_id"] = nextZoltUserId_;
  Json users = Json::object();
  for (const auto& [user, uv] : users_) {
    Json values = Json::array();
    for (const auto& v : uv.values) {
      values.push_back({{"id", v.id},
                        {"assessment_id", v.assessmentId},
                        {"is_bilateral", v.isBilateral},
                        {"value", optionalText(v.value)},
                        {"left_value", optionalText(v.leftValue)},
                        {"right_value", optionalText(v.rightValue)},
                        {"created_at", v.createdAt},
                        {"updated_at", v.updatedAt}});
    }
    users[user] = {{"zolt_user_id", uv.zoltUserId}, {"values", std::move(values)}};
  }
  j["users"] = std::move(users);
  const std::string text = j.dump(2) + "\n";

  const auto dir = stateFile_->has_parent_path() ? stateFile_->parent_path() : std::filesystem::path(".");
  // Same folder means same file system, which rename needs to replace the old file in one step.
  std::string tmpl = (dir / ("." + stateFile_->filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0)
    throw std::runtime_error("cannot create a temp file next to the state file: " + std::string(std::strerror(errno)));
  size_t written = 0;
  bool ok = true;
  while (written < text.size()) {
    // write may take only part of the text, so the loop goes on from what was written.
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // Synced before the rename, so the file's name does not come to point at data still missing from
  // the disk.
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmpl.c_str(), stateFile_->c_str()) != 0) {
    // Read before unlink, which can overwrite errno.
    const std::string reason = std::strerror(errno);
    ::unlink(tmpl.c_str());
    throw std::runtime_error("cannot write the state file: " + reason);
  }
}

}  // namespace devbackend
