#include "theme/presentation/theme.h"

#include <QQmlEngine>

#include "ui/module_context.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>

#include <QFontDatabase>
#include <QGuiApplication>

#include "constants/styles.h"
#include "persistence/module_keys.h"
#include "persistence/module_keys_manager.h"
#include "theme/color_theme_notifier.h"
#include "theme/hex_color.h"
#include "theme/text_theme_notifier.h"

namespace zolt {
namespace {

// The primary colour when the host's text is no colour: the built-in primaryColor.
constexpr Color kFallbackPrimary{0xff3e66b9};

QColor toQColor(Color color) { return QColor::fromRgba(color.value); }

// Whether the app has the module's own family installed. Every text asks; Qt answers each time
// with a font configuration lookup and a list of every family (about 0.2 ms), so the answer is
// kept until the installed fonts change.
bool hasMontserrat() {
  static std::optional<bool> known;
  [[maybe_unused]] static const bool following = [] {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app) QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { known.reset(); });
    return app != nullptr;
  }();
  if (!known) known = QFontDatabase::hasFamily(QStringLiteral("Montserrat"));
  return *known;
}

// The application font, in the module's own family when the app has it installed: what a style
// without a family of its own is drawn in.
QFont withFallbackFamily(QFont font) {
  if (hasMontserrat()) font.setFamily(QStringLiteral("Montserrat"));
  return font;
}

}  // namespace

// Keeps a copy of one watched value; the first copy is taken at construction, when nothing is bound
// to the signal yet.
template <typename V, typename S>
Subscription Theme::follow(Container& container, const Selection<V, S>& selection, S& copy) {
  return container.listen<V, S>(
      selection,
      [this, &copy](const S* previous, const S& next) {
        copy = next;
        if (previous) emit changed();
      },
      /*fireImmediately=*/true);
}

Theme::Theme(Container& container, QObject* parent) : QObject(parent) {
  subscriptions_.push_back(follow(container, colorThemeNotifier.select(std::identity{}), colorTheme_));
  subscriptions_.push_back(follow(container, textThemeNotifier.select(std::identity{}), textTheme_));
  subscriptions_.push_back(follow(container, moduleKeysManager.select(&ModuleKeys::primaryColor), primaryColor_));
  subscriptions_.push_back(follow(container, moduleKeysManager.select(&ModuleKeys::fontFamily), fontFamily_));
  subscriptions_.push_back(
      follow(container, moduleKeysManager.select(&ModuleKeys::isAppBarTransparent), appBarTransparent_));
}

QColor Theme::swatchColor(ColorSwatch ColorTheme::*swatch) const { return toQColor((colorTheme_.*swatch).primary); }

QColor Theme::primary() const { return toQColor(HexColor::fromHex(primaryColor_).value_or(kFallbackPrimary)); }
QColor Theme::onPrimary() const { return QColor(Qt::white); }
QColor Theme::secondary() const { return toQColor(Color{0xff03dac6}); }
QColor Theme::errorColor() const { return toQColor(Color{0xffb00020}); }
QColor Theme::dividerColor() const { return toQColor(zolt::dividerColor); }
QColor Theme::cardShadowColor() const { return toQColor(Color{0x29000000}); }

QColor Theme::appBarBackground() const { return appBarTransparent_ ? QColor(Qt::transparent) : primary(); }
QColor Theme::appBarForeground() const { return appBarTransparent_ ? primary() : onPrimary(); }

QFont Theme::appBarTitleFont() const {
  TextStyle title = textTheme_.labelMedium;
  title.fontFamily = fontFamily_;
  return toFont(title);
}

qreal Theme::smallBorderRadius() const { return kSmallBorderRadiusCircular; }
qreal Theme::mediumBorderRadius() const { return kMediumBorderRadiusCircular; }
qreal Theme::bigBorderRadius() const { return kBigBorderRadiusCircular; }

QColor Theme::shade(const QString& swatchName, int key) const {
  const std::string name = swatchName.toStdString();
  const auto slot = std::find_if(kColorThemeSlots.begin(), kColorThemeSlots.end(),
                                 [&name](const ColorThemeSlot& s) { return name == s.name; });
  if (slot == kColorThemeSlots.end()) return QColor();
  const auto color = (colorTheme_.*slot->swatch).shade(key);
  return color ? toQColor(*color) : QColor();
}

QFont Theme::toFont(const TextStyle& style) {
  QFont font = withFallbackFamily(QFont());
  if (style.fontFamily) font.setFamily(QString::fromStdString(*style.fontFamily));
  // Below one pixel Qt refuses the size; beyond int it cannot hold it.
  if (style.fontSize && std::isfinite(*style.fontSize) && *style.fontSize >= 1) {
    font.setPixelSize(static_cast<int>(std::min(std::round(*style.fontSize), static_cast<double>(INT_MAX))));
  }
  // QFont's weights are the same 100..900 scale.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(style.fontWeight, 100, 900)));
  return font;
}

}  // namespace zolt

namespace zolt {

Theme* Theme::create(QQmlEngine* qml, QJSEngine*) {
  auto* context = ModuleContext::of(qml);
  Theme* theme = context ? context->theme() : nullptr;
  if (theme) QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
  return theme;
}

}  // namespace zolt
