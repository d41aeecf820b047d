/*
 * Keeps a loading page's face and error text, signalling even a repeated error, since its text may
 * differ.
 */
#include "ui/loading_page_model.h"

namespace zolt {

void LoadingPageModel::showError(const QString& text) {
  errorText_ = text;
  face_ = Face::Error;
  emit faceChanged();
}

void LoadingPageModel::showFace(Face face) {
  if (face_ == face) return;
  face_ = face;
  emit faceChanged();
}

}  // namespace zolt
