#include "services/method_channel_service.h"

#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"
#include "runtime/json_decoding.h"

namespace zolt {

namespace {

// Keeps the service alive for the whole call; a call that arrives after the module went away is
// answered with nothing.
QCoro::Task<ChannelValue> dispatch(std::weak_ptr<MethodChannelService> weak, std::string method,
                                   ChannelValue argument) {
  auto service = weak.lock();
  if (!service) co_return ChannelValue::null();
  co_return co_await service->_receiveFromHost(std::move(method), std::move(argument));
}

// A JSON object member the host may leave out or set to null.
const Json* member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

MethodChannelService::~MethodChannelService() {
  try {
    channel_->setMethodCallHandler(nullptr);
  } catch (...) {
    // The channel may already be gone with its host.
  }
}

void MethodChannelService::initChannel() {
  try {
    std::weak_ptr<MethodChannelService> weak = weak_from_this();
    channel_->setMethodCallHandler([weak](std::string method, ChannelValue argument) {
      return dispatch(weak, std::move(method), std::move(argument));
    });
  } catch (...) {
    // Registration failures are ignored: the module still shows its pages.
  }
}

QCoro::Task<ChannelValue> MethodChannelService::_receiveFromHost(std::string method, ChannelValue argument) {
  if (method != "getResult") co_return ChannelValue::null();
  try {
    // The counters cover the time since the last configuration, whatever happens next.
    ref_.invalidate(usageDataManager);

    if (!argument.isString()) throw Exception("getResult expects the configuration as JSON text");
    const Json config = parseJson(argument.asString());
    const JsonReader reader(config);
    reader.requireType(config.is_object(), "object");

    ModuleKeysChanges changes;
    if (const Json* theme = member(config, "theme")) {
      const JsonReader themeReader = reader.at("theme");
      themeReader.requireType(theme->is_object(), "object");
      if (const Json* styles = member(*theme, "text_styles")) {
        themeReader.at("text_styles").requireType(styles->is_object(), "object");
        changes.textTheme = *styles;
      }
      if (const Json* colors = member(*theme, "colors")) {
        themeReader.at("colors").requireType(colors->is_object(), "object");
        changes.colorTheme = *colors;
      }
    } else {
      changes.textTheme = Json::object();
      changes.colorTheme = Json::object();
    }
    changes.apiKey = reader.optional<std::string>("apiKey", "");
    changes.userId = reader.optional<std::string>("userId", "");
    changes.assessmentId = reader.optional<std::int64_t>("assessmentId");
    changes.primaryColor = reader.optional<std::string>("primaryColor");
    changes.isAppBarTransparent = reader.optional<bool>("isAppBarTransparent");
    changes.fontFamily = reader.optional<std::string>("fontFamily");
    changes.startingPage = reader.optional<std::string>("startingPage");
    changes.apiBaseUrl = reader.optional<std::string>("apiBaseUrl");
    if (const Json* categories = member(config, "workout_categories")) {
      reader.at("workout_categories").requireType(categories->is_array(), "array");
      changes.workoutCategories = std::vector<Json>(categories->begin(), categories->end());
    } else {
      changes.workoutCategories = std::vector<Json>{};
    }

    ref_.notifier(moduleKeysManager).updateModuleKeys(changes);
  } catch (const PlatformException&) {
    // The channel layer's own errors are swallowed: the call completes normally.
  }
  co_return ChannelValue::null();
}

QCoro::Task<void> MethodChannelService::sendData(std::string data) {
  // Nothing of the service or its channel is held across the suspension: both may go before the
  // reply comes (the module is closing), and a channel that goes fails the call. Holding the
  // channel here would keep it, and this call, waiting for a reply that may never come.
  try {
    auto reply = channel_->invokeMethod("receiveResult", ChannelValue::string(std::move(data)));
    co_await reply;
  } catch (...) {
    // A report the host did not take is not the user's problem.
  }
}

}  // namespace zolt
