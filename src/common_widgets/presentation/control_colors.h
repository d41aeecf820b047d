#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

namespace zolt {

// The fixed colours of the shared controls: the ones the host cannot change, named by what they
// paint so views never carry colour literals. The host's colours are on Theme.
class ControlColors : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(QColor surface READ surface CONSTANT)
  Q_PROPERTY(QColor sheet READ sheet CONSTANT)
  Q_PROPERTY(QColor completed READ completed CONSTANT)
  Q_PROPERTY(QColor errorAccent READ errorAccent CONSTANT)
  Q_PROPERTY(QColor ripple READ ripple CONSTANT)
  Q_PROPERTY(QColor tileRipple READ tileRipple CONSTANT)
  Q_PROPERTY(QColor sliderTrack READ sliderTrack CONSTANT)
  Q_PROPERTY(QColor sliderDisabledActive READ sliderDisabledActive CONSTANT)
  Q_PROPERTY(QColor sliderDisabledInactive READ sliderDisabledInactive CONSTANT)
  Q_PROPERTY(QColor timelineLine READ timelineLine CONSTANT)
  Q_PROPERTY(QColor shimmerBase READ shimmerBase CONSTANT)
  Q_PROPERTY(QColor shimmerHighlight READ shimmerHighlight CONSTANT)

 public:
  using QObject::QObject;

  // Cards, buttons, placeholders.
  QColor surface() const { return QColor(0xff, 0xff, 0xff); }
  // The rounded sheet of the stacked pages.
  QColor sheet() const { return QColor(0xfc, 0xfb, 0xfb); }
  // The completed badge and a ticked round check box.
  QColor completed() const { return QColor(0x43, 0xbe, 0x4d); }
  // The error page's tint and its button.
  QColor errorAccent() const { return QColor(0xf0, 0x54, 0x49); }
  QColor ripple() const { return QColor(0, 0, 0, 0x1f); }
  QColor tileRipple() const { return QColor(0xee, 0xee, 0xee); }
  QColor sliderTrack() const { return QColor(0xf6, 0xe0, 0xa6); }
  QColor sliderDisabledActive() const { return QColor(0xb5, 0xb5, 0xb5); }
  QColor sliderDisabledInactive() const { return QColor(0xe5, 0xe5, 0xe5); }
  QColor timelineLine() const { return QColor(0x70, 0x70, 0x70); }
  QColor shimmerBase() const { return QColor(0xe0, 0xe0, 0xe0); }
  QColor shimmerHighlight() const { return QColor(0xf5, 0xf5, 0xf5); }
};

}  // namespace zolt
