/*
 * Supplies the fixed dashboard entries, whose order here is the row order in
 * DashboardEntryListModel.
 */
#include "features/dashboard/domain/list_tile_data.h"

#include "navigation/route_table.h"

namespace zolt {

const std::vector<ListTileData>& dashboardEntries() {
  // Built on the first call and kept until the program ends, so callers may hold references into
  // it. Icon paths carry no scheme, because the list model puts "qrc:/" in front.
  static const std::vector<ListTileData> entries = {
      {"Assessments", "Assess your movement health with a short series of functional tests.",
       "assets/icon_assessments.svg", routes::assessments},
      {"Prescriptions", "See the best exercises for your body, based on your assessment results.",
       "assets/icon_prescriptions.svg", routes::prescriptions},
      {"Session Builder", "Create a session custom-tailored to challenge you at the right level.",
       "assets/icon_buildr.svg", routes::workout},
      {"Your Sessions", "Choose a short pre-made session to improve how you feel, fast.", "assets/icon_minis.svg",
       routes::minis},
      {"zolt Health Score", "Check in on your movement health to see where to focus next.",
       "assets/icon-health-score.svg", routes::healthScore},
  };
  return entries;
}

}  // namespace zolt
