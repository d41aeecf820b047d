import QtQuick
import Zolt

// "/health-score": the skeleton while the score loads, the error page when it fails, the score
// and the flagged body segments otherwise.
LoadingFaces {
    objectName: "healthScoreScreen"
    pageModel: HealthScorePageModel {}
    skeleton: Qt.resolvedUrl("HealthScoreScreenLoading.qml")
    content: Qt.resolvedUrl("HealthScoreScreenContent.qml")
}
