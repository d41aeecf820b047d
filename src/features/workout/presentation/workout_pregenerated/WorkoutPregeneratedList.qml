import QtQuick
import Zolt

// "/minis": the skeleton while the pre-made workouts load, the error page when they fail, the
// workouts otherwise.
LoadingFaces {
    objectName: "workoutPregeneratedList"
    pageModel: WorkoutPregeneratedPageModel {}
    skeleton: Qt.resolvedUrl("WorkoutPregeneratedLoading.qml")
    content: Qt.resolvedUrl("WorkoutPregeneratedContent.qml")
}
