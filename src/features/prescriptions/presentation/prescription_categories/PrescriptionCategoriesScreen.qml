import QtQuick
import Zolt

// "/prescriptions": the skeleton while the prescriptions load, the error page when they fail, the
// exercises by body segment otherwise.
LoadingFaces {
    objectName: "prescriptionCategoriesScreen"
    pageModel: PrescriptionCategoriesPageModel {}
    skeleton: Qt.resolvedUrl("PrescriptionCategoriesLoading.qml")
    content: Qt.resolvedUrl("PrescriptioCategoriesList.qml")
}
