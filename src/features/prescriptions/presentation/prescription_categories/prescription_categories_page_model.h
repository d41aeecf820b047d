#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "features/prescriptions/data/body_segment_exercise.h"
#include "features/prescriptions/presentation/prescription_categories/prescription_section_list_model.h"
#include "runtime/load_state.h"
#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

// The prescription list page: which face it shows, the sections, whether the list is empty and
// whether the footer carries its shadow.
class PrescriptionCategoriesPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Face face READ face NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool empty READ empty NOTIFY changed)
  Q_PROPERTY(bool footerShadow READ footerShadow NOTIFY changed)
  Q_PROPERTY(zolt::PrescriptionSectionListModel* sections READ sections CONSTANT)

 public:
  enum class Face { Loading, Content, Error };
  Q_ENUM(Face)

  explicit PrescriptionCategoriesPageModel(QObject* parent = nullptr);

  Face face() const { return face_; }
  QString errorText() const { return errorText_; }
  bool empty() const { return sections_.rowCount() == 0; }
  // A long list scrolls under the footer: three segments or more give it its shadow.
  bool footerShadow() const { return sections_.rowCount() >= 3; }
  PrescriptionSectionListModel* sections() { return &sections_; }

  // A tap on a card: store the pick, open the walkthrough, count one viewed exercise.
  Q_INVOKABLE void chooseExercise(int section, int exercise);

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  void show(const LoadState<std::vector<BodySegmentExercise>>& state);

  Face face_ = Face::Loading;
  QString errorText_;
  PrescriptionSectionListModel sections_;
  Subscription controller_;
};

}  // namespace zolt
