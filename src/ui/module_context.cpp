/*
 * Ties one context to a QML engine and finds it again from the engine or from an object living in
 * it. attachTo stores the context as a dynamic property of the engine, and both of() overloads end
 * up reading that property, so they give null until attachTo has run.
 */
#include "ui/module_context.h"

#include <QQmlEngine>

#include "common_widgets/presentation/asset_image_provider.h"
#include "common_widgets/presentation/cached_image_provider.h"
#include "runtime/container.h"
#include "services/platform_cells.h"

namespace zolt {

namespace {
constexpr const char* kEngineProperty = "zoltModuleContext";
}

ModuleContext::ModuleContext(Container& container, Theme* theme, Navigator* navigator, QObject* parent)
    : QObject(parent), container_(container), theme_(theme), navigator_(navigator) {}

void ModuleContext::attachTo(QQmlEngine* engine) {
  engine->setProperty(kEngineProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  engine->addImageProvider("asset", new AssetImageProvider());
  // The cache is made when the first picture is asked for, after the first frame. Without one,
  // network pictures show their error icon.
  QPointer<ModuleContext> self(this);
  // The engine owns the provider, which may outlive this context, so the guarded pointer is tested
  // on each call before the container is reached.
  engine->addImageProvider("cached", new CachedImageProvider([self]() -> std::shared_ptr<MediaCache> {
                             if (!self) throw Exception("The module is gone");
                             return self->container().read(mediaCache);
                           }));
}

ModuleContext* ModuleContext::of(const QQmlEngine* engine) {
  if (!engine) return nullptr;
  return qobject_cast<ModuleContext*>(engine->property(kEngineProperty).value<QObject*>());
}

ModuleContext* ModuleContext::of(const QObject* qmlObject) { return of(qmlEngine(qmlObject)); }

}  // namespace zolt
