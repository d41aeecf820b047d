import QtQuick
import Zolt

// "/health-score": the skeleton while the score loads, the error page when it fails, the score
// and the flagged body segments otherwise.
Item {
    id: page
    objectName: "healthScoreScreen"

    HealthScorePageModel {
        id: model
    }

    Loader {
        anchors.fill: parent
        sourceComponent: model.face === HealthScorePageModel.Content ? contentFace
                       : model.face === HealthScorePageModel.Error ? errorFace : loadingFace
    }

    Component {
        id: loadingFace
        HealthScoreScreenLoading {}
    }
    Component {
        id: errorFace
        ErrorScreen {
            error: model.errorText
        }
    }
    Component {
        id: contentFace
        HealthScoreScreenContent {
            model: model
        }
    }
}
