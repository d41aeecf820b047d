#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "features/prescriptions/data/body_segment_exercise.h"
#include "features/prescriptions/presentation/prescription_categories/prescription_section_list_model.h"
#include "ui/loading_page_model.h"

namespace zolt {

// The prescription list page: the sections, whether the list is empty and
// whether the footer carries its shadow.
class PrescriptionCategoriesPageModel : public zolt::LoadingPageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool empty READ empty NOTIFY changed)
  Q_PROPERTY(bool footerShadow READ footerShadow NOTIFY changed)
  Q_PROPERTY(zolt::PrescriptionSectionListModel* sections READ sections CONSTANT)

 public:
  explicit PrescriptionCategoriesPageModel(QObject* parent = nullptr);

  bool empty() const { return sections_.rowCount() == 0; }
  // A long list scrolls under the footer: three segments or more give it its shadow.
  bool footerShadow() const { return sections_.rowCount() >= 3; }
  PrescriptionSectionListModel* sections() { return &sections_; }

  // A tap on a card: store the pick, open the walkthrough, count one viewed exercise.
  Q_INVOKABLE void chooseExercise(int section, int exercise);

 protected:
  void attached() override;

 private:
  PrescriptionSectionListModel sections_;
};

}  // namespace zolt
