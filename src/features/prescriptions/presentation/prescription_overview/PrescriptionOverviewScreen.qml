import QtQuick
import Zolt

// "/prescription": the walkthrough. The preview of the next exercise or the running exercise, as
// the walkthrough says; a page with a way back when the picked exercise is no longer listed.
Item {
    id: page
    objectName: "prescriptionOverviewScreen"

    PrescriptionOverviewPageModel {
        id: walkthrough
    }

    // The system back does what the screen's own back does.
    function handleBack(): bool {
        return walkthrough.systemBack()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: walkthrough.face === PrescriptionOverviewPageModel.Preview ? previewFace
                       : walkthrough.face === PrescriptionOverviewPageModel.Info ? infoFace : unavailableFace
    }

    // qmllint disable unqualified
    Component {
        id: previewFace
        PrescribedExercisePreviewScreen {
            pageModel: walkthrough
        }
    }
    Component {
        id: infoFace
        PrescribedExerciseInfoScreen {
            pageModel: walkthrough
        }
    }
    Component {
        id: unavailableFace
        PrescriptionUnavailableScreen {}
    }
    // qmllint enable unqualified
}
