/*
 * Shows QML snippets in a QQuickView and drives them with mouse events, with the module's context
 * attached to the view's engine. load() replaces the shown item, byName() and byText() search the
 * visible item tree through find(), and the tap methods click an item's centre. Loading and
 * tapping end in settle(), which alternates Qt's events with the scheduler's tasks because each
 * can create work for the other.
 */
#include "support/qml_fixture.h"

#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QAccessible>
#include <QtGui/QFontDatabase>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include "app/exit_sdk.h"
#include "theme/presentation/theme.h"
#include "ui/module_context.h"
#include "ui/navigator.h"

namespace zolt {

namespace {

// The module's fonts, as the module loads them, so that text measures as in the app.
void loadFonts() {
  // A static initialiser runs once per process, so further fixtures do not add the fonts again.
  static const bool loaded = [] {
    const QDir fonts(":/fonts");
    for (const QString& file : fonts.entryList({"*.ttf"})) QFontDatabase::addApplicationFont(fonts.filePath(file));
    return true;
  }();
  (void)loaded;
}

bool isShown(QQuickItem* item) { return item->isVisible() && item->opacity() > 0.0; }

bool hasText(QQuickItem* item, const QString& text) {
  const QVariant own = item->property("text");
  // The type check keeps out a number whose string form happens to equal the text. Items without a
  // matching text can still match by accessible name.
  if (own.isValid() && own.typeId() == QMetaType::QString && own.toString() == text) return true;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
  return accessible && accessible->text(QAccessible::Name) == text;
}

// Scene coordinates, as the mouse events need: an unscaled 100x40 item at (20, 60) in the scene
// gives (70, 80).
QPoint centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

}  // namespace

QmlFixture::QmlFixture()
    : theme_(std::make_unique<Theme>(container)),
      navigator_(std::make_unique<Navigator>(container, [this] { exitSDK(container); })),
      context_(std::make_unique<ModuleContext>(container, theme_.get(), navigator_.get())),
      view_(std::make_unique<QQuickView>()) {
  loadFonts();
  context_->attachTo(view_->engine());
  view_->engine()->addImportPath("qrc:/");
  view_->setColor(Qt::white);
  view_->resize(390, 844);
  view_->show();
}

// Takes down the snippet, then the view with its engine, while the context, navigator and theme
// still exist; the base class's container goes last.
QmlFixture::~QmlFixture() {
  // The snippet's models release their cells while the container still exists.
  unload();
  view_.reset();
}

QQuickItem* QmlFixture::load(const QByteArray& qml) {
  // The old snippet goes first, so nothing is shown if the new one fails to load.
  unload();
  QQmlComponent component(view_->engine());
  // The URL need not exist: it is the base for relative references and the location shown in
  // errors.
  component.setData(qml, QUrl("qrc:/snippets/Snippet.qml"));
  std::unique_ptr<QObject> object(component.create());
  auto* item = qobject_cast<QQuickItem*>(object.get());
  if (!item) {
    ADD_FAILURE() << "cannot load the snippet: " << component.errorString().toStdString();
    return nullptr;
  }
  // Sets only the visual parent, which puts the item on screen; content_ owns the object.
  item->setParentItem(view_->contentItem());
  content_ = std::move(object);
  settle();
  return item;
}

void QmlFixture::unload() {
  content_.reset();
  settle();
}

void QmlFixture::settle() {
  // Work passed back and forth for more than three rounds waits for the next settle().
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::processEvents();
    scheduler.runUntilIdle();
  }
}

bool QmlFixture::settleUntil(const std::function<bool()>& done) {
  settle();
  // Waits up to 5 seconds of real time and runs only Qt's events; container tasks queued meanwhile
  // stay until the next settle().
  return QTest::qWaitFor(done, 5000);
}

QQuickItem* QmlFixture::find(const std::function<bool(QQuickItem*)>& matches) const {
  std::vector<QQuickItem*> pending{view_->contentItem()};
  // Later siblings draw on top: search them first, as a finger would reach them first.
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    // Skips the whole subtree, so children of a transparent item are not found although their own
    // opacity is 1.
    if (!isShown(item)) continue;
    if (matches(item)) return item;
    // Taken from the back: with children A and B, B and all below it come before A. A parent is
    // tested before its children, so the outer of two nested matches wins.
    for (QQuickItem* child : item->childItems()) pending.push_back(child);
  }
  return nullptr;
}

QQuickItem* QmlFixture::byName(const QString& objectName) const {
  return find([&](QQuickItem* item) { return item->objectName() == objectName; });
}

QQuickItem* QmlFixture::byText(const QString& text) const {
  return find([&](QQuickItem* item) { return hasText(item, text); });
}

void QmlFixture::tap(QQuickItem* item) {
  if (!item) {
    ADD_FAILURE() << "nothing to tap";
    return;
  }
  // The click goes to a point in the window, so an item lying on top there receives it instead.
  QTest::mouseClick(view_.get(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
  settle();
}

void QmlFixture::doubleTap(QQuickItem* item) {
  if (!item) {
    ADD_FAILURE() << "nothing to tap";
    return;
  }
  QTest::mouseDClick(view_.get(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
  settle();
}

}  // namespace zolt
