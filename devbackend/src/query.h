// The query of a request target, in the order the client wrote it: httplib's own parameter map
// sorts it by name, and both the request log and the first-error-wins checks need the order.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devbackend {

class Query {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  // The part after '?' up to any '#'; names and values percent-decoded, '+' read as a blank.
  static Query ofTarget(const std::string& target);

  // The raw text after '?', as sent.
  const std::string& text() const { return text_; }
  const Pairs& pairs() const { return pairs_; }
  Pairs::const_iterator begin() const { return pairs_.begin(); }
  Pairs::const_iterator end() const { return pairs_.end(); }

  // The first value of the name.
  std::optional<std::string> value(const std::string& name) const;
  // The first value of the name; HttpError(400) when it is missing or empty.
  std::string required(const std::string& name) const;

 private:
  Pairs pairs_;
  std::string text_;
};

}  // namespace devbackend
