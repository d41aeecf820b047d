#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>

#include "runtime/record.h"

namespace zolt {

class CellDecl;

// The argument of a family member, compared with == and hashed.
class FamilyArg {
 public:
  virtual ~FamilyArg() = default;
  virtual std::size_t hash() const = 0;
  virtual bool equals(const FamilyArg& other) const = 0;
};

template <typename A>
class TypedFamilyArg final : public FamilyArg {
 public:
  explicit TypedFamilyArg(A value) : value(std::move(value)) {}
  std::size_t hash() const override { return hashOf(value); }
  bool equals(const FamilyArg& other) const override {
    const auto* typed = dynamic_cast<const TypedFamilyArg*>(&other);
    return typed && typed->value == value;
  }
  A value;
};

// Identifies one cell of a container: its declaration and, for families, the argument.
struct CellKey {
  const CellDecl* decl = nullptr;
  std::shared_ptr<const FamilyArg> arg;

  bool operator==(const CellKey& other) const {
    if (decl != other.decl) return false;
    if (!arg || !other.arg) return !arg && !other.arg;
    return arg->equals(*other.arg);
  }
};

struct CellKeyHash {
  std::size_t operator()(const CellKey& key) const {
    std::size_t seed = std::hash<const void*>{}(key.decl);
    if (key.arg) hashCombine(seed, key.arg->hash());
    return seed;
  }
};

}  // namespace zolt
