#pragma once

#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include "runtime/container.h"
#include "runtime/subscription.h"
#include "theme/color.h"
#include "theme/color_theme.h"
#include "theme/text_style.h"
#include "theme/text_theme.h"

class QQmlEngine;
class QJSEngine;

namespace zolt {

// The module's look as QML sees it: the host's colours and text styles, the app bar colours, the
// corner radii and the fixed colours of the light scheme. Views take every colour and radius from
// here, never from literals. Text has no colour of its own: views draw it in Theme.zoltBlack.
// Listens to the container for as long as it lives; the container must outlive it.
class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(QColor zoltBeige READ zoltBeige NOTIFY changed)
  Q_PROPERTY(QColor zoltNavy READ zoltNavy NOTIFY changed)
  Q_PROPERTY(QColor zoltBlack READ zoltBlack NOTIFY changed)
  Q_PROPERTY(QColor prescriptions READ prescriptions NOTIFY changed)
  Q_PROPERTY(QColor assessments READ assessments NOTIFY changed)
  Q_PROPERTY(QColor sessionBuilder READ sessionBuilder NOTIFY changed)
  Q_PROPERTY(QColor iconsColor READ iconsColor NOTIFY changed)

  Q_PROPERTY(QColor primary READ primary NOTIFY changed)
  Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
  Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
  Q_PROPERTY(QColor errorColor READ errorColor NOTIFY changed)
  Q_PROPERTY(QColor dividerColor READ dividerColor NOTIFY changed)
  Q_PROPERTY(QColor cardShadowColor READ cardShadowColor NOTIFY changed)

  Q_PROPERTY(QColor appBarBackground READ appBarBackground NOTIFY changed)
  Q_PROPERTY(QColor appBarForeground READ appBarForeground NOTIFY changed)
  Q_PROPERTY(QFont appBarTitleFont READ appBarTitleFont NOTIFY changed)

  Q_PROPERTY(QFont displayLarge READ displayLarge NOTIFY changed)
  Q_PROPERTY(QFont displayMedium READ displayMedium NOTIFY changed)
  Q_PROPERTY(QFont displaySmall READ displaySmall NOTIFY changed)
  Q_PROPERTY(QFont headlineLarge READ headlineLarge NOTIFY changed)
  Q_PROPERTY(QFont headlineMedium READ headlineMedium NOTIFY changed)
  Q_PROPERTY(QFont headlineSmall READ headlineSmall NOTIFY changed)
  Q_PROPERTY(QFont titleLarge READ titleLarge NOTIFY changed)
  Q_PROPERTY(QFont titleMedium READ titleMedium NOTIFY changed)
  Q_PROPERTY(QFont titleSmall READ titleSmall NOTIFY changed)
  Q_PROPERTY(QFont bodyLarge READ bodyLarge NOTIFY changed)
  Q_PROPERTY(QFont bodyMedium READ bodyMedium NOTIFY changed)
  Q_PROPERTY(QFont bodySmall READ bodySmall NOTIFY changed)
  Q_PROPERTY(QFont labelLarge READ labelLarge NOTIFY changed)
  Q_PROPERTY(QFont labelMedium READ labelMedium NOTIFY changed)
  Q_PROPERTY(QFont labelSmall READ labelSmall NOTIFY changed)

  Q_PROPERTY(qreal kSmallBorderRadiusCircular READ smallBorderRadius NOTIFY changed)
  Q_PROPERTY(qreal kMediumBorderRadiusCircular READ mediumBorderRadius NOTIFY changed)
  Q_PROPERTY(qreal kBigBorderRadiusCircular READ bigBorderRadius NOTIFY changed)

 public:
  explicit Theme(Container& container, QObject* parent = nullptr);
  // QML gets the module's one instance, made by the composition root.
  static Theme* create(QQmlEngine* qml, QJSEngine* js);

  QColor zoltBeige() const { return swatchColor(&ColorTheme::zoltBeige); }
  QColor zoltNavy() const { return swatchColor(&ColorTheme::zoltNavy); }
  QColor zoltBlack() const { return swatchColor(&ColorTheme::zoltBlack); }
  QColor prescriptions() const { return swatchColor(&ColorTheme::prescriptions); }
  QColor assessments() const { return swatchColor(&ColorTheme::assessments); }
  QColor sessionBuilder() const { return swatchColor(&ColorTheme::sessionBuilder); }
  QColor iconsColor() const { return swatchColor(&ColorTheme::iconsColor); }

  // The host's primaryColor; the built-in #3E66B9 when it is no hexadecimal colour.
  QColor primary() const;
  QColor onPrimary() const;
  QColor secondary() const;
  QColor errorColor() const;
  QColor dividerColor() const;
  QColor cardShadowColor() const;

  // A transparent bar shows its title and icons in the primary colour; a coloured bar is the
  // primary colour with white title and icons.
  QColor appBarBackground() const;
  QColor appBarForeground() const;
  // labelMedium of the host's text styles, in the host's fontFamily.
  QFont appBarTitleFont() const;

  QFont displayLarge() const { return fontOf(&TextTheme::displayLarge); }
  QFont displayMedium() const { return fontOf(&TextTheme::displayMedium); }
  QFont displaySmall() const { return fontOf(&TextTheme::displaySmall); }
  QFont headlineLarge() const { return fontOf(&TextTheme::headlineLarge); }
  QFont headlineMedium() const { return fontOf(&TextTheme::headlineMedium); }
  QFont headlineSmall() const { return fontOf(&TextTheme::headlineSmall); }
  QFont titleLarge() const { return fontOf(&TextTheme::titleLarge); }
  QFont titleMedium() const { return fontOf(&TextTheme::titleMedium); }
  QFont titleSmall() const { return fontOf(&TextTheme::titleSmall); }
  QFont bodyLarge() const { return fontOf(&TextTheme::bodyLarge); }
  QFont bodyMedium() const { return fontOf(&TextTheme::bodyMedium); }
  QFont bodySmall() const { return fontOf(&TextTheme::bodySmall); }
  QFont labelLarge() const { return fontOf(&TextTheme::labelLarge); }
  QFont labelMedium() const { return fontOf(&TextTheme::labelMedium); }
  QFont labelSmall() const { return fontOf(&TextTheme::labelSmall); }

  qreal smallBorderRadius() const;
  qreal mediumBorderRadius() const;
  qreal bigBorderRadius() const;

  // One shade (50, 100, 200, ... 900) of a named swatch ("assessments", "zoltNavy", ...); an
  // invalid colour for an unknown name or key.
  Q_INVOKABLE QColor shade(const QString& swatchName, int key) const;

  // How a style is drawn: its own family, else "Montserrat" when installed, else the application
  // font; its size in pixels; its weight.
  static QFont toFont(const TextStyle& style);

 signals:
  void changed();

 private:
  template <typename V, typename S>
  Subscription follow(Container& container, const Selection<V, S>& selection, S& copy);

  QColor swatchColor(ColorSwatch ColorTheme::*swatch) const;
  QFont fontOf(TextStyle TextTheme::*style) const { return toFont(textTheme_.*style); }

  ColorTheme colorTheme_;
  TextTheme textTheme_;
  std::string primaryColor_;
  std::string fontFamily_;
  bool appBarTransparent_ = false;
  std::vector<Subscription> subscriptions_;
};

}  // namespace zolt
