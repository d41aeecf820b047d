#include "app/zolt_module.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QThreadPool>
#include <mutex>
#include <system_error>

#include "app/exit_sdk.h"
#include "app/module_overrides.h"
#include "platform/preloading_audio_player_factory.h"
#include "platform/qt/callback_host_platform.h"
#include "platform/qt/desktop_audio_session.h"
#include "platform/qt/disk_media_cache.h"
#include "platform/qt/qt_audio_player_factory.h"
#include "platform/qt/qt_http_transport.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/qt_video_player_factory.h"
#include "runtime/cells.h"
#include "services/application_state.h"
#include "services/method_channel_service.h"
#include "theme/presentation/theme.h"
#include "ui/accessible_tree.h"
#include "ui/module_context.h"
#include "ui/navigator.h"

namespace zolt {

namespace {

// The regular weight is what the first page's texts need; registering the others (and starting
// the font database with them) waits until that page is on screen.
constexpr auto kFirstFont = "Montserrat-Regular.ttf";

// Thread-safe: the first module registers it on a thread of its own.
void loadFirstFont() {
  static std::once_flag loaded;
  std::call_once(loaded, [] {
    const QDir fonts(":/fonts");
    if (fonts.exists(kFirstFont)) QFontDatabase::addApplicationFont(fonts.filePath(kFirstFont));
  });
}

void loadOtherFonts() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  const QDir fonts(":/fonts");
  for (const QString& file : fonts.entryList({"*.ttf"})) {
    if (file != kFirstFont) QFontDatabase::addApplicationFont(fonts.filePath(file));
  }
}

}  // namespace

ZoltModule::ZoltModule(std::shared_ptr<HostChannel> channel, ZoltModuleAdapters adapters, QObject* parent)
    : QObject(parent) {
  // Mostly the start of the font configuration: it runs beside the module's making and the QML
  // engine's (see show()).
  try {
    firstFont_ = std::jthread(loadFirstFont);
  } catch (const std::system_error&) {
    loadFirstFont();
  }
  // Portrait and a transparent status bar are the window's business on a phone; the desktop host
  // gives a fixed portrait window (see show()).
  scheduler_ = adapters.scheduler ? adapters.scheduler : std::make_shared<QtScheduler>();
  ModulePorts ports{
      .channel = std::move(channel),
      .platform = std::make_shared<CallbackHostPlatform>([this] { emit closeRequested(); }),
      .http = adapters.http ? adapters.http : std::make_shared<QtHttpTransport>(),
      .media = [media = adapters.media]() -> std::shared_ptr<MediaCache> {
        return media ? media : std::make_shared<DiskMediaCache>();
      },
      .videoPlayers =
          adapters.videoPlayers ? adapters.videoPlayers : std::make_shared<QtVideoPlayerFactory>(scheduler_),
      .audioPlayers = [players = adapters.audioPlayers, scheduler = scheduler_](
                          std::shared_ptr<MediaCache> media) -> std::shared_ptr<AudioPlayerFactory> {
        if (players) return players;
        // The cue sounds of a session are loaded while its overview shows (see MediaPreparation).
        return std::make_shared<PreloadingAudioPlayerFactory>(
            std::make_shared<QtAudioPlayerFactory>(scheduler, std::move(media)), scheduler);
      },
      .audioSession = adapters.audioSession ? adapters.audioSession : std::make_shared<DesktopAudioSession>(),
      .playbackObserver = adapters.playbackObserver,
      .screenWakeLock = adapters.screenWakeLock,
  };
  container_ = std::make_unique<Container>(*scheduler_, moduleOverrides(std::move(ports)));
  // The channel service exists and listens before the first page shows.
  container_->read(invokeMethodChannel);

  theme_ = new Theme(*container_, this);
  navigator_ = new Navigator(
      *container_, [this] { exitSDK(*container_); }, this);
  context_ = new ModuleContext(*container_, theme_, navigator_, this);

#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  // A phone's application state is whether the app is in front: the screen locked, a call or
  // another app sends it away.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, &ZoltModule::setApplicationState);
    setApplicationState(QGuiApplication::applicationState());
  }
#endif
}

ZoltModule::~ZoltModule() {
  // Pages first: their models release what they watch while the container still exists.
  delete view_;
  view_ = nullptr;
  delete context_;
  delete navigator_;
  delete theme_;
  container_.reset();
}

Container& ZoltModule::container() const { return *container_; }

void ZoltModule::setApplicationState(Qt::ApplicationState state) {
  ApplicationState next = ApplicationState::active;
  switch (state) {
    case Qt::ApplicationActive: next = ApplicationState::active; break;
    case Qt::ApplicationInactive: next = ApplicationState::inactive; break;
    case Qt::ApplicationHidden: next = ApplicationState::hidden; break;
    case Qt::ApplicationSuspended: next = ApplicationState::suspended; break;
  }
  try {
    container_->notifier(applicationState).set(next);
  } catch (...) {
    // Called from the event loop: an engine that fails to pause must not take the app down.
  }
}

QQuickWindow* ZoltModule::show(QSize size) {
  if (!view_) {
    auto* engine = new QQmlEngine();
    // A window that hears of a change in the font database drops every text's font and lays the
    // texts out again at its next frame: the first font is in before the window is made.
    if (firstFont_.joinable()) firstFont_.join();
    installModuleAccessibility();
    view_ = new QQuickView(engine, nullptr);
    markAsModuleWindow(view_);
    engine->setParent(view_);
    // Qt Quick's first picture read from a file (the pages' icons) lists every image format,
    // which loads each image plugin, some milliseconds: a worker thread does that while the QML
    // loads, and the first page finds them loaded.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    // Queued to this thread (the render loop may report the frame from its own), and queued once
    // more: registering takes several milliseconds, which must not delay what the host does on
    // seeing the first frame either.
    connect(
        view_, &QQuickWindow::frameSwapped, this,
        [this] { QMetaObject::invokeMethod(this, [] { loadOtherFonts(); }, Qt::QueuedConnection); },
        static_cast<Qt::ConnectionType>(Qt::SingleShotConnection | Qt::QueuedConnection));
    context_->attachTo(view_->engine());
    // The module speaks English (United States) whatever the host's locale, without changing
    // the host's: the engine's UI language, and the locale that every control below inherits.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    view_->engine()->setUiLanguage(english.name());
    view_->contentItem()->setProperty("locale", english);
    view_->engine()->addImportPath("qrc:/");
    view_->setTitle("ZOLT SDK Module");
    view_->setColor(Qt::white);
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setSource(QUrl("qrc:/Zolt/ui/MyApp.qml"));
    view_->reportContentOrientationChange(Qt::PortraitOrientation);
  }
  if (size.isEmpty() && QGuiApplication::primaryScreen()) size = QGuiApplication::primaryScreen()->size();
  if (!size.isEmpty()) {
    view_->resize(size);
    view_->setMinimumSize(size);
    view_->setMaximumSize(size);
  }
  view_->show();
  return view_;
}

QQuickWindow* ZoltModule::window() const { return view_; }

}  // namespace zolt
