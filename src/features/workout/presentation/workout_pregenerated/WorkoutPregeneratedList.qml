import QtQuick
import Zolt

// "/minis": the skeleton while the pre-made workouts load, the error page when they fail, the
// workouts otherwise.
Item {
    id: page
    objectName: "workoutPregeneratedList"

    WorkoutPregeneratedPageModel {
        id: minis
    }

    Loader {
        anchors.fill: parent
        sourceComponent: minis.face === WorkoutPregeneratedPageModel.Content ? contentFace
                       : minis.face === WorkoutPregeneratedPageModel.Error ? errorFace : loadingFace
    }

    // qmllint disable unqualified
    Component {
        id: loadingFace
        WorkoutPregeneratedLoading {}
    }
    Component {
        id: errorFace
        ErrorScreen {
            error: minis.errorText
        }
    }
    Component {
        id: contentFace
        WorkoutPregeneratedContent {
            pageModel: minis
        }
    }
    // qmllint enable unqualified
}
