/*
 * Splits the query of a request target into decoded pairs, kept in order and with duplicates, and
 * looks names up from the front.
 */
#include "query.h"

#include <httplib.h>

#include "http_error.h"
#include "split_text.h"

namespace devbackend {

Query Query::ofTarget(const std::string& target) {
  Query query;
  const auto mark = target.find('?');
  if (mark == std::string::npos) return query;
  query.text_ = target.substr(mark + 1);
  if (auto hash = query.text_.find('#'); hash != std::string::npos) query.text_.resize(hash);
  // Split before decoding, so an encoded "%26" stays inside its value.
  for (const auto& part : splitText(query.text_, '&')) {
    if (part.empty()) continue;
    const auto eq = part.find('=');
    // "a=b=c" gives the name "a" and the value "b=c"; a part without '=' becomes a name with an
    // empty value.
    query.pairs_.emplace_back(httplib::detail::decode_url(part.substr(0, eq), true),
                              eq == std::string::npos ? "" : httplib::detail::decode_url(part.substr(eq + 1), true));
  }
  return query;
}

std::optional<std::string> Query::value(const std::string& name) const {
  for (const auto& [k, v] : pairs_) {
    if (k == name) return v;
  }
  return std::nullopt;
}

std::string Query::required(const std::string& name) const {
  auto v = value(name);
  if (!v || v->empty()) throw HttpError(400, "the query parameter '" + name + "' is required");
  return *v;
}

}  // namespace devbackend
