import QtQuick
import Zolt

// "/health-score": the skeleton while the score loads, the error page when it fails, the score
// and the flagged body segments otherwise.
Item {
    id: page
    objectName: "healthScoreScreen"

    HealthScorePageModel {
        id: healthScore
    }

    Loader {
        anchors.fill: parent
        sourceComponent: healthScore.face === HealthScorePageModel.Content ? contentFace
                       : healthScore.face === HealthScorePageModel.Error ? errorFace : loadingFace
    }

    Component {
        id: loadingFace
        HealthScoreScreenLoading {}
    }
    Component {
        id: errorFace
        ErrorScreen {
            error: healthScore.errorText
        }
    }
    Component {
        id: contentFace
        HealthScoreScreenContent {
            pageModel: healthScore
        }
    }
}
