#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "runtime/cell_handle.h"
#include "runtime/container.h"
#include "runtime/load_state.h"
#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

// Base of a page that shows one load: its skeleton while loading, the error page when the load
// failed, its content once there is a value. A page model follows its load with follow() and
// shows the value in the hook it gives; the page's QML hands the faces to LoadingFaces.
class LoadingPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the model of a page that loads")
  Q_PROPERTY(Face face READ face NOTIFY faceChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY faceChanged)

 public:
  enum class Face { Loading, Content, Error };
  Q_ENUM(Face)

  explicit LoadingPageModel(QObject* parent = nullptr) : PageModel(parent) {}

  Face face() const { return face_; }
  QString errorText() const { return errorText_; }
  bool hasContent() const { return face_ == Face::Content; }

 signals:
  // The face changed; the content's own properties tell their changes with changed().
  void faceChanged();
  void changed();

 protected:
  // Follows the load for as long as the page lives; showContent(const T&) gets every value before
  // the content face shows it.
  template <typename T, typename ShowContent>
  void follow(const CellHandle<LoadState<T>>& load, ShowContent showContent) {
    load_ = container().listen<LoadState<T>>(
        load,
        [this, showContent = std::move(showContent)](const LoadState<T>*, const LoadState<T>& next) {
          switch (next.face()) {
            case LoadFace::loading: showFace(Face::Loading); break;
            case LoadFace::error: showError(QString::fromStdString(next.errorText())); break;
            case LoadFace::value:
              showContent(*next.value());
              showFace(Face::Content);
              emit changed();
              break;
          }
        },
        true);
  }
  // A page that cannot even start its load (no route parameter, say).
  void showError(const QString& text);

 private:
  void showFace(Face face);

  Face face_ = Face::Loading;
  QString errorText_;
  Subscription load_;
};

}  // namespace zolt
