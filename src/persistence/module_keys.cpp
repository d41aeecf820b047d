/*
 * Gives ModuleKeys its hash, text form and copy-with-changes. Each of the three names the fields
 * by hand, so a new field has to be added to all of them and to ModuleKeysChanges, or it is
 * silently left out.
 */
#include "persistence/module_keys.h"

#include "runtime/record.h"

namespace zolt {

// Covers the same fields that operator== compares; equal objects must give equal hashes.
std::size_t ModuleKeys::hash() const {
  return hashFields(apiKey, userId, assessmentId, isAppBarTransparent, fontFamily, primaryColor, startingPage,
                    apiBaseUrl, textTheme, colorTheme, workoutCategories);
}

std::string ModuleKeys::toString() const {
  const std::string shownKey = apiKey.empty() ? std::string() : std::string("<hidden>");
  return recordText("ModuleKeys", "apiKey", shownKey, "userId", userId, "assessmentId", assessmentId,
                    "isAppBarTransparent", isAppBarTransparent, "fontFamily", fontFamily, "primaryColor", primaryColor,
                    "startingPage", startingPage, "apiBaseUrl", apiBaseUrl, "textTheme", textTheme, "colorTheme",
                    colorTheme, "workoutCategories", workoutCategories);
}

// Starts from a full copy and overwrites only what is present. An empty string counts as present
// and does replace the old value, but an absent member means "keep", so an assessmentId or theme
// once set cannot be reset to nullopt this way.
ModuleKeys ModuleKeys::copyWith(const ModuleKeysChanges& c) const {
  ModuleKeys next = *this;
  if (c.apiKey) next.apiKey = *c.apiKey;
  if (c.userId) next.userId = *c.userId;
  if (c.assessmentId) next.assessmentId = *c.assessmentId;
  if (c.isAppBarTransparent) next.isAppBarTransparent = *c.isAppBarTransparent;
  if (c.fontFamily) next.fontFamily = *c.fontFamily;
  if (c.primaryColor) next.primaryColor = *c.primaryColor;
  if (c.startingPage) next.startingPage = *c.startingPage;
  if (c.apiBaseUrl) next.apiBaseUrl = *c.apiBaseUrl;
  if (c.textTheme) next.textTheme = *c.textTheme;
  if (c.colorTheme) next.colorTheme = *c.colorTheme;
  if (c.workoutCategories) next.workoutCategories = *c.workoutCategories;
  return next;
}

}  // namespace zolt
