#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace zolt {

// Whether one expandable tile is open. The tile redraws whenever the value changes, whoever
// changed it; a tile list makes one per tile and keeps them to its accordion rule.
class ExpandedTileController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)

 public:
  using QObject::QObject;

  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded);

  Q_INVOKABLE void toggle() { setExpanded(!expanded_); }
  Q_INVOKABLE void collapse() { setExpanded(false); }

 signals:
  void expandedChanged();

 private:
  bool expanded_ = false;
};

}  // namespace zolt
