#pragma once

#include <functional>
#include <memory>

#include "runtime/cell_key.h"

namespace zolt {

class ElementBase;

enum class Lifetime { keepAlive, autoDispose };

// The declaration of a cell (or of a family of cells): how to make its element. Its address is
// its identity, so declarations are constants that are never copied.
class CellDecl {
 public:
  explicit CellDecl(Lifetime lifetime) : lifetime_(lifetime) {}
  virtual ~CellDecl() = default;
  CellDecl(const CellDecl&) = delete;
  CellDecl& operator=(const CellDecl&) = delete;

  Lifetime lifetime() const { return lifetime_; }
  virtual std::shared_ptr<ElementBase> createElement(const std::shared_ptr<const FamilyArg>& arg) const = 0;

 private:
  Lifetime lifetime_;
};

// A replacement of a cell's (or family's) build, given when a container is made.
struct Override {
  const CellDecl* decl = nullptr;
  std::function<std::shared_ptr<ElementBase>(const std::shared_ptr<const FamilyArg>& arg)> create;
};

}  // namespace zolt
