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

    // The faces reach the page model through the page's scope: a Loader of Qt 6.4 cannot make
    // components bound to their creation context.
    // qmllint disable unqualified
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
    // qmllint enable unqualified
}
