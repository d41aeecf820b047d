import QtQuick
import Zolt

// The audio settings dialog of the running exercise: open while the page model says so; the
// close button resumes what opening paused, a tap outside only closes.
DialogFrame {
    id: root
    required property PrescriptionOverviewPageModel pageModel

    objectName: "prescriptionAudioSettingsDialog"
    // Follows the page model; a tap outside closes it and tells the page model.
    readonly property bool wanted: pageModel.audioSettingsOpen
    onWantedChanged: wanted ? open() : close()
    onClosed: pageModel.dismissAudioSettings()
    onCloseTapped: pageModel.closeAudioSettings()

    PrescriptionAudioSettingsContent {
        width: parent.width
        onConfirmed: root.pageModel.confirmAudioSettings()
    }
}
